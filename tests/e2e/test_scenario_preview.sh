#!/usr/bin/env bash
# A textured model in the preview: the toolbar switches to preview mode; shadows, ambient
# occlusion and anti-aliasing, off from an earlier run, are turned on; the sunset scenery is
# picked; a 512-pixel export writes a 512 x 512 PNG of the model before the sunset sky, and the
# choices are kept in the settings at the close.
. "$(dirname "$0")/lib.sh"

SETTINGS=$KELVORA_HOME/Data/settings.kvdata
printf '{\n\t"format": 0,\n\t"graphics": {\n\t\t"modeling_ssao": false\n\t},\n\t"render": {\n\t\t"render_ssao": false,\n\t\t"render_shadows": false,\n\t\t"render_aa": false\n\t}\n}\n' \
  > "$SETTINGS"
IMAGE=$E2E_ROOT/exported.png
LATER_ANSWERS=$IMAGE
open_model "$(dirname "$0")/fixtures/textured_block.ormodel" "$(dirname "$0")/../model/fixtures/written/skin.png"
step_shot model_open

click_control toolbarpreview
control_box backgroundclose > /dev/null
step_shot preview_mode

click_control renderclose
for switch in previewshadows previewssao previewaa; do
  click_control "$switch"
done
step_shot render_on

click_control sunset
step_shot scenery

click_control exportclose
click_control previewexportsize512
step_shot export_size

click_control previewexportimage
wait_log "Export image: $IMAGE"
wait_log "Size: 512"
step_shot exported
[ -s "$IMAGE" ] || fail "the export wrote no image"
convert "$IMAGE" "png:$BUILD/test-output/scenario_preview_$(printf %02d $((STEP_COUNT + 1)))_image.png"

[ "$(identify -format '%m %w %h' "$IMAGE")" = "PNG 512 512" ] ||
  fail "the export is not a 512 x 512 PNG: $(identify "$IMAGE")"
[ "$(identify -format '%k' "$IMAGE")" -gt 1 ] || fail "the exported image is one flat colour"
# The sunset's sky is deep blue at the top and orange at the foot, behind the model, up to the
# picture's first and last rows.
rgb() {
  convert "$IMAGE" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]\n" info:
}
read -r r g b < <(rgb 256 0)
[ "$b" -gt "$r" ] || fail "the image's top is not the sunset's blue sky: $r $g $b"
read -r r g b < <(rgb 256 511)
[ "$r" -gt "$b" ] || fail "the image's foot is not the sunset's orange: $r $g $b"

stop_app
no_sanitizer_errors
SAVED=$(tr -d '\r\t' < "$SETTINGS")
for setting in '"render_ssao": true' '"render_shadows": true' '"render_aa": true' '"scenery": "sunset"' \
  '"export_size": 512'; do
  grep -qF "$setting" <<< "$SAVED" || fail "the settings did not keep $setting: $SAVED"
done
echo "e2e scenario preview: passed"
