/*
 * Times filling a list with 10,000 numbers, reading each back by index and destroying it; the sum
 * keeps the reads from being optimised away.
 */
#include <benchmark/benchmark.h>

#include "runtime/containers.h"

static void BM_ListAddAndRead(benchmark::State& state) {
    for (auto _ : state) {
        int l = ds_list_create();
        for (int i = 0; i < state.range(0); ++i) ds_list_add(l, i);
        double sum = 0;
        for (int i = 0; i < state.range(0); ++i) sum += ds_list_find_value(l, i).real();
        benchmark::DoNotOptimize(sum);
        ds_list_destroy(l);
    }
}
BENCHMARK(BM_ListAddAndRead)->Arg(10000);
