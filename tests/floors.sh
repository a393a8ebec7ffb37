#!/usr/bin/env bash
# The floors of the source tree, lowest first: a file includes headers of its own floor and of the
# floors below it, and reaches a higher floor only through a hook that floor installs at start-up
# (or a flag the application's Step reads). Every pair of floors is judged from this one list,
# with no exceptions; each sub-folder of src/ui is a floor of its own, src/interface/tabs belongs
# to interface.
set -eu
cd "$1"
floors="runtime bridge util settings model render history view ui/widgets ui/textbox ui/lists ui/panels interface
        actions app"
# Folders of src/ that are on no floor: the external libraries built beside the program.
outside="extlib"

found=$(grep -rn --include='*.cpp' --include='*.h' '^#include "[a-z_]*/' src | awk -v floors="$floors" \
    -v outside="$outside" '
    # The floor of a path below src/: its first folder, or its first two under ui/.
    function floor_of(path,    d) {
        split(path, d, "/")
        return d[1] == "ui" ? d[1] "/" d[2] : d[1]
    }
    BEGIN {
        n = split(floors, f, " ")
        for (i = 1; i <= n; i++) rank[f[i]] = i
        split(outside, o, " ")
        for (i in o) off[o[i]] = 1
    }
    {
        split($0, part, ":")
        file = part[1]
        path = file
        sub(/^src\//, "", path)
        if (path !~ /\// || floor_of(path) in off) next  # src/main.cpp and the libraries
        floor = floor_of(path)
        if (!(floor in rank)) { print file ": src/" floor " is on no floor"; next }
        target = $0
        sub(/^[^"]*"/, "", target)
        sub(/".*/, "", target)
        target = floor_of(target)
        if (!(target in rank)) next
        if (rank[target] <= rank[floor]) next
        print file ":" part[2] ": " floor " includes " target "/, a floor above it"
    }')
if [ -n "$found" ]; then
    echo "$found"
    exit 1
fi
