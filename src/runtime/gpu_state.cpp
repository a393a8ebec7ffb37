#include "runtime/gpu_state.h"

#include <cmath>

namespace {

double tex_mip_bias = 0;

}  // namespace

void gpu_set_tex_mip_bias(double bias) {
    // A bias that is not a number would reach the sampler as garbage.
    if (std::isfinite(bias)) tex_mip_bias = bias;
}

double gpu_get_tex_mip_bias() { return tex_mip_bias; }
