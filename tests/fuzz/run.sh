#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for the given number of
# seconds, its seeds and the corpus of earlier runs replayed first:
#   tests/fuzz/run.sh 60                 every target for a minute
#   tests/fuzz/run.sh 600 model json     only these
#   tests/fuzz/run.sh --merge 600        then adds the new inputs that reach new code to the seeds
#   tests/fuzz/run.sh --fresh 15         from the seeds alone, forgetting the corpus of earlier runs
# The growing corpus, the logs and any input that broke a target stay in $FUZZ_WORK (default
# build-fuzz/work), outside the tree. FUZZ_JOBS (default: the processors) is both the build's
# parallel jobs and how many targets run at once.
set -eu
cd "$(dirname "$0")/../.."
root=$PWD

merge=0 fresh=0
while [ $# -gt 0 ]; do
  case $1 in
    --merge) merge=1 ;;
    --fresh) fresh=1 ;;
    *) break ;;
  esac
  shift
done
seconds=${1:?usage: tests/fuzz/run.sh [--merge] [--fresh] SECONDS [TARGET...]}
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi
jobs=${FUZZ_JOBS:-$(nproc)}
build=$root/build-fuzz
work=$(realpath -m "${FUZZ_WORK:-$build/work}")
[ "$fresh" = 0 ] || rm -rf "$work/corpus" "$work/crashes"

# The targets and the library they read through, one clang build of their own.
launcher=()
if command -v ccache >/dev/null && [ -z "${CCACHE_DISABLE:-}" ]; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DKELVORA_FUZZ=ON -DCMAKE_BUILD_TYPE=Fuzz "${launcher[@]}" >/dev/null
fi
cmake --build "$build" -j "$jobs"
for t in "${targets[@]}"; do
  [ -x "$build/tests/fuzz/fuzz_$t" ] || { echo "no fuzz target $t"; exit 1; }
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"

# Every input goes through a file or two: in memory where the system offers it, in a folder
# that goes with this run.
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
TMPDIR=$(mktemp -d "$shm/kelvora-fuzz-run-XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# One target: the seeds and the corpus of earlier runs first, then new inputs until the time is
# up. Standard error of the program (its log lines) is closed; libFuzzer's reports stay.
run_target() {
  local t=$1
  mkdir -p "$work/corpus/$t" "$work/crashes/$t" "$work/logs"
  "$build/tests/fuzz/fuzz_$t" "$work/corpus/$t" "$root/tests/fuzz/corpus/$t" \
    -dict="$root/tests/fuzz/dict/$t.dict" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$work/crashes/$t/" -close_fd_mask=2 -print_final_stats=1 \
    >"$work/logs/$t.log" 2>&1
}

declare -A pid_of
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$t" &
  pid_of[$t]=$!
done

status=0
printf '%-10s %-6s %12s %8s %8s %12s %8s\n' target result executions edges features corpus "peak MB"
for t in "${targets[@]}"; do
  result=ok
  wait "${pid_of[$t]}" || { result=FAILED; status=1; }
  log=$work/logs/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' <<<"$last")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  printf '%-10s %-6s %12s %8s %8s %12s %8s\n' "$t" "$result" "${execs:--}" "${cov:--}" "${ft:--}" "${corp:--}" "${rss:--}"
done

for t in "${targets[@]}"; do
  log=$work/logs/$t.log
  if grep -qE 'ERROR: libFuzzer|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer|fuzz invariant broken' "$log"; then
    echo
    echo "== $t: $(grep -E 'fuzz invariant broken|SUMMARY:|ERROR: libFuzzer' "$log" | head -2 | tr '\n' ' ')"
    grep -E 'Test unit written to|^artifact_prefix' "$log" | sed 's/^/   /' || true
    echo "   full report: $log"
    echo "   Mend the reader, then keep the input in tests/fuzz/corpus/$t/ with a unit test that reads it."
  fi
done

if [ "$merge" = 1 ] && [ "$status" = 0 ]; then
  for t in "${targets[@]}"; do
    "$build/tests/fuzz/fuzz_$t" -merge=1 "$root/tests/fuzz/corpus/$t" "$work/corpus/$t" -close_fd_mask=2 \
      >"$work/logs/$t.merge.log" 2>&1 || { echo "merge of $t failed: $work/logs/$t.merge.log"; status=1; }
  done
  git status --short tests/fuzz/corpus
fi
exit "$status"
