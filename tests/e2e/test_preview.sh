#!/usr/bin/env bash
# The preview exports pictures: on an opened model the toolbar's preview tab, the export category,
# size 512 and the export button, answered with a name without extension, write name.png, a
# 512 x 512 picture with its background; the log says what and how big, and the notification's
# button hands the file to the system opener. Without the background the corners are see-through.
# A 1024 export with every effect on, followed at once by Ctrl+S, is done before the save starts.
. "$(dirname "$0")/lib.sh"
FIXTURES="$(dirname "$0")/../model/fixtures/written"

OUT=$E2E_ROOT/exports
mkdir -p "$OUT"

recording_opener

# press NAME: a click in the middle of the control once it has come to rest
press() {
  local x y
  read -r x y < <(settled_centre "$1")
  click_at "$x" "$y"
}

# probe FILE: "width height corner alphas (4) centre alpha opaque pixels colours" of a PNG
probe() {
  [ -f "$1" ] || fail "no picture was written at $1"
  "$BUILD/tests/png_probe" "$1" || fail "$1 is not a picture our reader takes"
}

LATER_ANSWERS="$OUT/first
$OUT/second
$OUT/third"
open_model "$FIXTURES/rich.ormodel" "$FIXTURES"/*.png

press toolbarpreview
press exportclose
press previewexportsize512
press previewexportimage
wait_log "Size: 512"
grep -qF "Export image: $OUT/first.png" "$SAVE/log.txt" || fail "the log does not name the picture"
# The notification lives five seconds of the program's clock (300 frames), however slow they are:
# its button, once it has slid into place, hands the file to the opener, which runs beside the
# program.
read -r x y < <(notification_centre snackbaropenimage)
click_at "$x" "$y"
opened() { grep -qxF "$OUT/first.png" "$E2E_ROOT/opened" 2>/dev/null; }
wait_until "the opener never got the picture" opened

read -r w h c1 c2 c3 c4 centre opaque colours < <(probe "$OUT/first.png")
[ "$w $h" = "512 512" ] || fail "the picture is $w x $h"
[ "$c1 $c2 $c3 $c4 $centre" = "255 255 255 255 255" ] || fail "alphas with the background: $c1 $c2 $c3 $c4 $centre"
[ "$opaque" = $((512 * 512)) ] || fail "$opaque pixels of the picture with its background are opaque"
# Not one flat colour: the background's gradient and the shaded model.
[ "$colours" -gt 200 ] || fail "the picture has only $colours colours"

# The notification lies over the bottom of the panel until its time is up, or until its close
# button closes it.
close_notification snackbarsaveimage
press previewincludebackground
press previewexportimage
wait_count "Export image" 2
read -r w h c1 c2 c3 c4 centre opaque colours < <(probe "$OUT/second.png")
[ "$w $h" = "512 512" ] || fail "the picture without background is $w x $h"
[ "$c1 $c2 $c3 $c4" = "0 0 0 0" ] || fail "corner alphas without the background: $c1 $c2 $c3 $c4"
[ "$centre" = 255 ] || fail "the model in the middle is not opaque: $centre"
[ "$opaque" -gt 0 ] && [ "$opaque" -lt $((512 * 512)) ] || fail "$opaque pixels are opaque without the background"

# The second export's notification, drawn from the frame after the export, lies over the panel's
# foot, where the export button is.
close_notification snackbarsaveimage
press previewexportsize1024
# The save pressed while the export still renders waits its turn.
read -r x y < <(settled_centre previewexportimage)
xdotool mousemove --window "$WINDOW" "$x" "$y"
wait_frames 2
xdotool mousedown 1
wait_frames 2
xdotool mouseup 1
# Once the export has begun: a key reaching the frame of the release itself would come first.
wait_log "Export image: $OUT/third"
control_key s
wait_count "Model saved" 1
size_line=$(grep -nF "Size: 1024" "$SAVE/log.txt" | cut -d: -f1)
saved_line=$(grep -nF "Model saved" "$SAVE/log.txt" | tail -n 1 | cut -d: -f1)
[ -n "$size_line" ] || fail "the log has no 'Size: 1024'"
[ "$size_line" -lt "$saved_line" ] || fail "the save came before the export"
read -r w h _ < <(probe "$OUT/third.png")
[ "$w $h" = "1024 1024" ] || fail "the 1024 picture is $w x $h"

stop_app
# Nothing switched an effect off: the settings written at the end hold all three on.
for name in render_ssao render_shadows render_aa; do
  grep -q "\"$name\": true" "$KELVORA_HOME/Data/settings.kvdata" || fail "$name was not on"
done
echo "e2e preview: passed"
