#include "runtime/random.h"

#include <random>

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 g{0};
    return g;
}
std::uint64_t last_seed = 0;
}  // namespace

void random_set_seed(std::uint64_t seed) {
    last_seed = seed;
    generator().seed(seed);
}

std::uint64_t random_get_seed() { return last_seed; }

double random(double upto) { return std::uniform_real_distribution<double>(0, 1)(generator()) * upto; }

int irandom(int upto) {
    if (upto <= 0) return 0;
    return std::uniform_int_distribution<int>(0, upto)(generator());
}

double random_range(double low, double high) { return low + random(high - low); }

int irandom_range(int low, int high) {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(generator());
}
