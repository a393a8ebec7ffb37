#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -eu
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)
# The benchmarks are built and run by bench/run.sh, in release.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug -DKELVORA_SANITIZE=ON -DKELVORA_BENCH=OFF >/dev/null
cmake --build build -j "$jobs"
# The leak check's thread walk can read a stale dynamic-TLS record that the GL driver's threads
# leave behind and die ("Tracer caught signal 11"); it does not track dynamic TLS, then.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
status=0
# The unity build can hide a missing include: every source file is also compiled on its own,
# syntax only (a few minutes of one core's time each on two cores).
tests/separate_units.sh . "$jobs" || status=$?
ctest --test-dir build --output-on-failure -j "$jobs" -LE e2e || status=$?
# Every reader of outside bytes is fuzzed a little at each run: its seeds first, then new inputs.
FUZZ_WORK=build-fuzz/test tests/fuzz/run.sh --fresh 15 || status=$?
# Each end-to-end test runs the whole program on the software renderer, which spreads its drawing
# over threads of its own: half as many at once, two drawing threads each. The program counts
# frames rather than time (tests/e2e/lib.sh), so a loaded machine only makes them slower.
LP_NUM_THREADS=2 ctest --test-dir build --output-on-failure -j "$(((jobs + 1) / 2))" -L e2e || status=$?
exit "$status"
