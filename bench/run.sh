#!/usr/bin/env bash
# Builds the benchmarks in release, in build-bench/, and runs every one (under xvfb-run, for those
# that open a window). Arguments go to each benchmark program: --benchmark_filter=REGEX,
# --benchmark_min_time=0.01 for a quick check that they all still build and run.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVORA_TESTS=OFF -DKELVORA_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)"
status=0
for program in build-bench/bench/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@" || { echo "FAILED: $program" >&2; status=1; }
done
exit "$status"
