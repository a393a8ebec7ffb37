# Helpers for end-to-end tests (run under xvfb-run): start the real program in a temporary home,
# drive it with xdotool, end it, and look at its log and files.
set -eu

BUILD=${1:?build folder}
E2E_ROOT=$(mktemp -d /tmp/kelvora-e2e-XXXXXX)
export KELVORA_HOME=$E2E_ROOT/home
export XDG_DATA_HOME=$E2E_ROOT/save
SAVE=$XDG_DATA_HOME/kelvora
mkdir -p "$KELVORA_HOME" "$XDG_DATA_HOME"
cp -r "$BUILD/Data" "$KELVORA_HOME/Data"
APP_PID=""

cleanup() {
  [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null || true
  rm -rf "$E2E_ROOT"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_app ANSWERS_FILE: starts the program with queued dialog answers; stderr to $E2E_ROOT/stderr
start_app() {
  export KELVORA_DIALOG_ANSWERS=${1:-$E2E_ROOT/no-answers}
  [ -f "$KELVORA_DIALOG_ANSWERS" ] || : > "$KELVORA_DIALOG_ANSWERS"
  "$BUILD/kelvora" >"$E2E_ROOT/stdout" 2>"$E2E_ROOT/stderr" &
  APP_PID=$!
}

# wait_log TEXT [SECONDS]: waits until the current log holds the text
wait_log() {
  local text=$1 limit=${2:-30}
  for _ in $(seq $((limit * 10))); do
    grep -qF -- "$text" "$SAVE/log.txt" 2>/dev/null && return 0
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  grep -qF -- "$text" "$SAVE/log.txt" 2>/dev/null || fail "log never showed '$text'"
}

# wait_exit [SECONDS]: waits for the program to end; its exit status in APP_STATUS
wait_exit() {
  local limit=${1:-30}
  for _ in $(seq $((limit * 10))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "program did not end"
  set +e; wait "$APP_PID"; APP_STATUS=$?; set -e
  APP_PID=""
}

stop_app() {  # SIGTERM, as a window close
  kill -TERM "$APP_PID"
  wait_exit 30
}

kill_app() {  # a crash
  kill -KILL "$APP_PID"
  set +e; wait "$APP_PID"; set -e
  APP_PID=""
}
