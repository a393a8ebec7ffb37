#!/usr/bin/env bash
# The unity build compiles a folder as one unit, where a file can lean on the includes of the
# files before it. Here every source file is compiled on its own (syntax only: no code is made),
# so a missing include shows. Usage: separate_units.sh SOURCE_DIR [JOBS]
set -eu
cd "$1"
jobs=${2:-$(nproc)}
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc $(pkg-config --cflags sdl2 epoxy freetype2 json-c libcurl libpng)"
find src -name '*.cpp' -print0 | sort -z |
    xargs -0 -P "$jobs" -n 8 sh -c 'status=0; for f; do c++ '"$flags"' "$f" || status=1; done; exit $status' sh
