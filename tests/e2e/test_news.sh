#!/usr/bin/env bash
# The news: started with KELVORA_NEWS_URL, the program asks the loopback news server once, logs
# the reply and makes its entries into notifications, the one whose link is a local file without
# a button; the other's button hands its address to the system opener. F12 shows the debug overlay, a dark box in the lower left corner. Closing the program
# while the server never answers does not wait for the server.
. "$(dirname "$0")/lib.sh"

SERVER_PID=""
trap '[ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null; cleanup' EXIT

# start_server BODY_FILE [--never-answer]: the news server on a free port, its requests' targets
# in $E2E_ROOT/requests, and KELVORA_NEWS_URL pointing at it
start_server() {
  rm -f "$E2E_ROOT/port"
  "$BUILD/tests/news_server" "$1" "$E2E_ROOT/port" ${2:-} > "$E2E_ROOT/requests" &
  SERVER_PID=$!
  wait_until "the news server did not start" test -s "$E2E_ROOT/port"
  export KELVORA_NEWS_URL="http://127.0.0.1:$(cat "$E2E_ROOT/port")/"
}

stop_server() {
  kill "$SERVER_PID"
  wait "$SERVER_PID" || true
  SERVER_PID=""
}

cat > "$E2E_ROOT/news.json" <<'JSON'
[{"title": "Kelvora 1.1 is out", "text": "Bending got faster.", "button": "Read more", "buttonurl": "https://example.test/kelvora-1-1"}, {"title": "Local file", "text": "Not for the opener.", "button": "Open file", "buttonurl": "file:///etc/passwd"}]
JSON
# The system opener the program runs: a stand-in that writes down the address it was given.
mkdir -p "$E2E_ROOT/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' "$E2E_ROOT/opened" > "$E2E_ROOT/bin/xdg-open"
chmod +x "$E2E_ROOT/bin/xdg-open"
export PATH="$E2E_ROOT/bin:$PATH"

start_server "$E2E_ROOT/news.json"
start_app
wait_log '"title": "Kelvora 1.1 is out"'
[ "$(cat "$E2E_ROOT/requests")" = "/news?app=kv&version=1.0.0" ] ||
  fail "the server saw: $(cat "$E2E_ROOT/requests")"
wait_log "Refused news link: 1"
grep -q "Refused news link: 0" "$SAVE/log.txt" && fail "the https entry lost its button"
grep -q "Skipped news entry\|Failed to decode" "$SAVE/log.txt" && fail "an entry made no notification"

WINDOW=$(app_window)
xdotool windowfocus --sync "$WINDOW"

# Both notifications show; only the https one has its button, which opens its address.
control_box "Kelvora 1.1 is out" > /dev/null
control_box "Local file" > /dev/null
read -r bx by < <(notification_centre "Read more")
awk -F'\t' '$1 == "Open file"' "$KELVORA_CONTROL_TRACE" | grep -q . && fail "the file: entry has a button"
click_at "$bx" "$by"
wait_until "the button did not run the opener" test -s "$E2E_ROOT/opened"
[ "$(cat "$E2E_ROOT/opened" 2>/dev/null)" = "https://example.test/kelvora-1-1" ] ||
  fail "the opener got: $(cat "$E2E_ROOT/opened" 2>/dev/null)"

# corner_pixel: the pixel near the lower left corner of a fresh screenshot, in r g b
corner_pixel() {
  screenshot "$E2E_ROOT/shot.xwd"
  read -r r g b < <(pixel "$E2E_ROOT/shot.xwd" 10 $((SHOT_HEIGHT - 10)))
}
# The first frames may not be on screen yet.
drawn() { corner_pixel; [ "$r $g $b" != "0 0 0" ]; }
wait_until "the window was never drawn" drawn
r0=$r g0=$g b0=$b
# Black at 75 % over the background leaves a quarter of it.
quarter() { [ $(($2 * 4)) -le $(($1 + 8)) ] && [ $(($2 * 4)) -ge $(($1 - 8)) ]; }
darkened() { corner_pixel; quarter "$r0" "$r" && quarter "$g0" "$g" && quarter "$b0" "$b"; }
xdotool key F12
wait_until "no dark box in the lower left corner over $r0 $g0 $b0" darkened
stop_app
stop_server

# A server that never answers: closing the program drops the request at once, well before the
# transfer's own 30 s time-out (which runs on the real clock, frames or not), so it does not
# wait for the server. The program takes the close request in a frame, after its start-up.
start_server "$E2E_ROOT/news.json" --never-answer
start_app
wait_until "no news request reached the silent server" test -s "$E2E_ROOT/requests"
asked=$SECONDS
wait_frame
dropped() { grep -qx closed "$E2E_ROOT/requests"; }
if [ $((SECONDS - asked)) -lt 20 ] && ! dropped; then
  kill -TERM "$APP_PID"
  # Dropped as the program closes, which may end before the server has said so.
  pid=$APP_PID APP_PID=""
  wait_until "the program never dropped the request" dropped
  APP_PID=$pid
  [ $((SECONDS - asked)) -lt 30 ] || fail "the request was dropped after $((SECONDS - asked)) s: closing waited for it"
else
  echo "note: the start-up took $((SECONDS - asked)) s of the request's 30; not checked that closing drops it" >&2
  kill -TERM "$APP_PID"
fi
wait_exit
grep -q "Closing..." "$SAVE/log_previous.txt" || fail "the run did not end through Game End"
stop_server
echo "e2e news: passed"
