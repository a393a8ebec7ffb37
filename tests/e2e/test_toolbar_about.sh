#!/usr/bin/env bash
# The about popup opens from the start screen's version link and closes by its own button; in
# the editor the toolbar's preview tab switches to the preview tabs, and Ctrl+Z switches back.
. "$(dirname "$0")/lib.sh"

# drawn PREFIX, gone PREFIX: wait until a frame draws a control whose name starts with PREFIX (a
# category is traced by its buttons, "elementsclose" ...), or none
traced_prefix() { grep -q "^$1" "$KELVORA_CONTROL_TRACE" 2>/dev/null; }
untraced_prefix() { ! traced_prefix "$1"; }
drawn() { wait_until "no '$1' control was drawn" traced_prefix "$1"; }
gone() { wait_until "'$1' is still drawn" untraced_prefix "$1"; }

start_app
focus_app
click_control startupversion
# Once it has slid in, a click on the close button slides it out.
click_control aboutclose
gone aboutclose

click_control startupnewmodel
wait_log "Creating model"
drawn modelproperties
click_control toolbarpreview
control_box toolbaroverlay > /dev/null
for name in background render export; do drawn "$name"; done
gone modelproperties

control_key z
wait_log "Undo: action_toolbar_program_mode"
for name in modelproperties elements textures; do drawn "$name"; done
gone background
stop_app
echo "e2e toolbar and about: passed"
