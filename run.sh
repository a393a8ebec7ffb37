#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF >/dev/null
cmake --build build-release -j "$(nproc)"
exec ./build-release/kelvora "$@"
