#!/usr/bin/env bash
# Notifications on a start screen of 800 x 600 with models listed: an unreadable settings file's
# warning, whose path runs long, and three news entries with long texts. Those shown lie within
# the window and over none of the buttons and none of the recent list, which ends above them; the
# others wait, and closing one shows the next. A text cut short stands whole in the log.
. "$(dirname "$0")/lib.sh"

SERVER_PID=""
trap '[ -n "$SERVER_PID" ] && kill "$SERVER_PID" 2>/dev/null; cleanup' EXIT

MODELS="$E2E_ROOT/models/a folder with a rather long name/and another one inside it/and a third"
mkdir -p "$MODELS"
{
  printf '{ "list": [\n'
  for i in 1 2 3 4 5 6 7 8; do
    printf '  { "filename": "%s/robot %s.ormodel", "last_opened": %s, "pinned": false }%s\n' \
      "$MODELS" "$i" "4500$i" "$([ $i = 8 ] || echo ,)"
  done
  printf '] }\n'
} > "$KELVORA_HOME/Data/recent.kvdata"
printf 'this is no settings file' > "$KELVORA_HOME/Data/settings.kvdata"

LONG="Bending is now twice as fast on large models, the texture list shows every image at its real size, and exporting a picture keeps the light you chose in the preview, however many shapes the model holds."
ENDLESS=$(printf 'and more %.0s' $(seq 80))
cat > "$E2E_ROOT/news.json" <<JSON
[{"title": "Kelvora 1.1 is out with a title long enough to need a second line in its notification", "text": "$LONG", "button": "Read more", "buttonurl": "https://example.test/1"},
 {"title": "A second entry", "text": "$ENDLESS", "button": "Open", "buttonurl": "https://example.test/2"},
 {"title": "A third entry", "text": "$LONG", "button": "Open", "buttonurl": "https://example.test/3"}]
JSON
rm -f "$E2E_ROOT/port"
"$BUILD/tests/news_server" "$E2E_ROOT/news.json" "$E2E_ROOT/port" > /dev/null &
SERVER_PID=$!
wait_until "the news server did not start" test -s "$E2E_ROOT/port"
export KELVORA_NEWS_URL="http://127.0.0.1:$(cat "$E2E_ROOT/port")/"

start_app
focus_app
wait_log "Unreadable file kept as"
wait_log '"title": "A third entry"'
xdotool windowsize "$WINDOW" 800 600
small() { [ "$(traced_box startupnewmodeloptions | awk '{ print int($1 + $3) }')" = $((800 / 2 + 752 / 2)) ]; }
wait_until "the window never became 800 pixels wide" small

# notifications: the boxes of the notifications of the last frame, "name x y w h" a line
notifications() {
  awk -F'\t' 'BEGIN { split("The settings could not be read|Kelvora 1.1 is out with a title long enough to need a second line in its notification|A second entry|A third entry", n, "|"); for (i in n) want[n[i]] = 1 }
    $1 in want { print $1 "\t" int($2), int($3), int($4), int($5) }' "$KELVORA_CONTROL_TRACE"
}
# check_clear WHAT: every notification shown lies within the window and over no button and no row
# of the list
check_clear() {
  local shown
  shown=$(settled notifications) || fail "$1: the notifications never came to rest"
  [ -n "$shown" ] || fail "$1: no notification is shown"
  for name in startupnewmodel startupnewmodeloptions startupbrowse startuprecentmodels; do
    read -r x y w h < <(whole_box "$name")
    echo "$shown" | awk -F'\t' -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v name="$name" '{
      split($2, b, " ")
      if (b[1] < 0 || b[2] < 0 || b[1] + b[3] > 800 || b[2] + b[4] > 600) { print $1 " leaves the window"; bad = 1 }
      if (!(b[1] + b[3] <= x || x + w <= b[1] || b[2] + b[4] <= y || y + h <= b[2])) { print $1 " lies over " name; bad = 1 }
    } END { exit bad }' > "$E2E_ROOT/overlaps" || fail "$1: $(cat "$E2E_ROOT/overlaps")"
  done
  SHOWN=$(echo "$shown" | wc -l)
}
check_clear "at first"
[ "$SHOWN" -lt 4 ] || fail "all four notifications are shown over the start screen"
step_shot notifications_800x600
wait_log "Notification shortened: A second entry, $ENDLESS"
first=$(notifications | head -n 1 | cut -f 1)
close_notification "$first"
check_clear "after closing '$first'"
step_shot notifications_800x600_after_closing
stop_app
no_sanitizer_errors
echo "e2e notifications fit: passed"
