#!/usr/bin/env bash
# floors.sh judged on tiny trees: each case is one file with one include, and whether floors.sh
# must pass it.
set -u
floors=$(dirname "$0")/floors.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
while read -r file include expect; do
    [ -n "$file" ] || continue
    tree="$work/tree"
    rm -rf "$tree"
    mkdir -p "$tree/src/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >"$tree/src/$file"
    if bash "$floors" "$tree" >/dev/null; then got=pass; else got=fail; fi
    if [ "$got" != "$expect" ]; then
        echo "$file including $include: floors.sh gave $got, expected $expect"
        status=1
    fi
done <<'CASES'
ui/panels/popup.cpp      ui/widgets/label.h      pass
ui/lists/menu.cpp        ui/textbox/textbox.h    pass
ui/widgets/buttons.cpp   ui/widgets/label.h      pass
ui/widgets/buttons.cpp   view/mouse_box.h        pass
interface/window.cpp     ui/panels/tabs.h        pass
ui/widgets/buttons.cpp   ui/lists/button_menu.h  fail
ui/textbox/textbox.cpp   ui/lists/menu.h         fail
ui/lists/menu.cpp        ui/panels/popup.h       fail
ui/panels/popup.cpp      interface/window.h      fail
view/view.cpp            ui/widgets/label.h      fail
model/element.cpp        app/app.h               fail
ui/button.cpp            ui/widgets/label.h      fail
gui/button.cpp           runtime/draw.h          fail
CASES
# The real tree passes as it stands.
bash "$floors" "$(dirname "$0")/.." || status=1
exit "$status"
