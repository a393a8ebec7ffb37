#!/usr/bin/env bash
# Names in any script show: a model named "木箱 crate 🎁", whose part has that name, is opened;
# its name in the model properties and the part in the element list are drawn with the Chinese
# characters and the emoji borrowed from the fallback fonts. After a restart the start screen's
# recent models list it the same way. Started once more without the fallback fonts, the program
# says so in its log, starts all the same and shows the characters as boxes.
. "$(dirname "$0")/lib.sh"

NAME="木箱 crate 🎁"
cat > "$E2E_ROOT/$NAME.ormodel" <<JSON
{
	"name": "$NAME",
	"parts": [
		{
			"name": "$NAME",
			"position": [ 0, 0, 16 ],
			"shapes": [ { "type": "block", "from": [ -16, -16, -16 ], "to": [ 16, 16, 16 ], "uv": [ 0, 0 ] } ]
		}
	]
}
JSON

# recent_shot NAME: the start screen at rest, its picture as step NAME; the box of the model's
# recent row in ROW
recent_shot() {
  ROW=$(settled_box "$NAME.ormodel")
  xdotool mousemove --window "$WINDOW" 640 1000
  step_shot "$1"
}

# ---- The model opened: its name and its part.
open_model "$E2E_ROOT/$NAME.ormodel"
click_control modelpropertiesclose
click_control elementsclose
xdotool mousemove --window "$WINDOW" 500 700
step_shot model_and_elements
stop_app

# ---- The recent list after a restart, with and without the fallback fonts.
start_app
focus_app
recent_shot recent
cp "$E2E_ROOT/recent.xwd" "$E2E_ROOT/recent-with.xwd"
ROW_WITH=$ROW
stop_app

rm "$KELVORA_HOME/Data/Fonts/fallback_cjk.ttc" "$KELVORA_HOME/Data/Fonts/fallback_symbols.ttf"
start_app
focus_app
wait_log "Fallback font not loaded: $KELVORA_HOME/Data/Fonts/fallback_cjk.ttc"
wait_log "Fallback font not loaded: $KELVORA_HOME/Data/Fonts/fallback_symbols.ttf"
recent_shot recent_without_fallbacks
[ "$ROW" = "$ROW_WITH" ] || fail "the recent row moved: $ROW_WITH, then $ROW"
# The borrowed glyphs and the boxes differ; two blank gaps would not.
[ "$(changed_pixels "$E2E_ROOT/recent-with.xwd" "$E2E_ROOT/recent_without_fallbacks.xwd" $ROW)" -gt 20 ] ||
  fail "the name looks the same with and without the fallback fonts"
stop_app
no_sanitizer_errors
