#!/usr/bin/env bash
# The lower floors reach the application record only through their own sections: none of
# util, settings, model or render includes a header of src/app/, except the model's calls
# into the interface refresh and the notifications, which run above it. Outside src/app/ no file
# includes the record's own header: every other floor reaches its sections through their headers.
set -eu
src="$1/src"
allowed='^src/model/[a-z_]*\.cpp:#include "app/(element_editor_update|snackbars)\.h"$'
found=$(cd "$src/.." && grep -rn --include='*.cpp' --include='*.h' -H '#include "app/' src/util src/settings src/model src/render src/bridge |
        sed 's/:[0-9]*:/:/' | grep -Ev "$allowed" || true)
if [ -n "$found" ]; then
    echo "lower floors include src/app/:"
    echo "$found"
    exit 1
fi
whole=$(cd "$src/.." && grep -rln --include='*.cpp' --include='*.h' '#include "app/app.h"' src | grep -v '^src/app/' || true)
if [ -n "$whole" ]; then
    echo "files outside src/app/ include app/app.h:"
    echo "$whole"
    exit 1
fi
