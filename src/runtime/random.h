// The program's random numbers, from one seeded generator.
#pragma once
#include <cstdint>

void random_set_seed(std::uint64_t seed);
// The seed last given (0 before any).
std::uint64_t random_get_seed();
double random(double upto);  // in [0, upto)
int irandom(int upto);       // in [0, upto]
double random_range(double low, double high);
int irandom_range(int low, int high);

// One of the arguments, each equally likely.
template <class T, class... Rest>
T choose(const T& first, const Rest&... rest) {
    const T options[] = {first, T(rest)...};
    return options[irandom(int(sizeof...(Rest)))];
}
