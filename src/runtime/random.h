// The program's random numbers, from one seeded generator.
#pragma once
#include <cstdint>

void random_set_seed(std::uint64_t seed);
double random(double upto);  // in [0, upto)
int irandom(int upto);       // in [0, upto]
double random_range(double low, double high);
int irandom_range(int low, int high);
