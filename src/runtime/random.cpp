/*
 * One generator, built with seed 0 on first use, serves every function here, so a seed repeats its
 * numbers only if the calls come in the same order. random_set_seed restarts it and records the
 * seed.
 */
#include "runtime/random.h"

#include <random>

namespace {

// xoshiro256** seeded through splitmix64: seeding is a few operations, which matters because
// every save id reseeds the generator.
class Generator {
public:
    using result_type = std::uint64_t;
    // The standard distributions need result_type, min and max to accept this class.
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type(0); }

    explicit Generator(std::uint64_t seed_value) { seed(seed_value); }

    void seed(std::uint64_t x) {
        // The four x values differ and the mixing is one-to-one, so at most one word is zero; an
        // all-zero state would yield zeros forever.
        for (auto& word : state_) {
            x += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    result_type operator()() {
        std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        // Taken before state_[1] changes below.
        std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

private:
    // k must be 1 to 63, as a shift by 64 is undefined.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4];
};

Generator& generator() {
    static Generator g{0};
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
    // Returns without drawing, so the sequence does not advance.
    if (upto <= 0) return 0;
    return std::uniform_int_distribution<int>(0, upto)(generator());
}

// Reversed bounds work too: 5 and 2 give 5 minus up to 3.
double random_range(double low, double high) { return low + random(high - low); }

int irandom_range(int low, int high) {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(generator());
}
