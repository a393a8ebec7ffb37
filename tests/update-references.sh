#!/usr/bin/env bash
# Rewrites the reference pictures that the picture tests compare with, where a picture differs
# from its reference or has none yet; the rewritten files show in the diff, to be looked at
# before they are committed. Extra arguments go to ctest (for example -R '^ui_gui$').
#   tests/update-references.sh [BUILD_FOLDER] [CTEST_ARGUMENTS...]
set -eu
cd "$(dirname "$0")/.."
build=build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then build=$1; shift; fi
cmake --build "$build" -j4 >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export KELVORA_UPDATE_REFERENCES=1
start=$(mktemp)
trap 'rm -f "$start"' EXIT
status=0
ctest --test-dir "$build" --output-on-failure -j4 -L xvfb -LE e2e "$@" || status=$?
git status --short -- 'tests/*/reference/*.png' 'tests/*/*/reference/*.png'
if [ $# -eq 0 ]; then
  # A test touches every reference it compares with; the ones left alone belong to no test.
  find tests -path '*/reference/*.png' ! -newer "$start" -printf 'no test compares with %p\n'
fi
exit "$status"
