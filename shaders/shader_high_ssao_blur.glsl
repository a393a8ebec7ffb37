// One direction of the occlusion blur (uPixelCheck: (1, 0) or (0, 1)), leaving out samples
// across a depth or normal edge so corners stay sharp. The occlusion (the drawn texture) and the
// target have the size uScreenSize, which may be smaller than the depth and normal images; the
// samples then reach as far in the picture as at full size, unless uTargetReach is set. With
// uPixelCheck (0, 0) the occlusion is brought up to a larger target instead: each pixel mixes
// the four nearest occlusion texels by distance, leaving out those whose depth or normal differ
// from its own.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform sampler2D uDepthBuffer;
uniform sampler2D uNormalBuffer;
uniform vec2 uScreenSize;
uniform vec2 uPixelCheck;
uniform int uTargetReach;  // the reach counts pixels of the target, not of the depth image

const float reach = 4.0;  // in pixels of the depth image

// Whether the depth and normal images at uv show the same surface as the pixel's.
bool alike(vec2 uv, float depth, vec3 normal) {
    vec4 d = kv_texel_at(uDepthBuffer, uv);
    if (d.a < 0.5) return false;
    if (abs(kv_unpack_depth(d.rgb) - depth) > 0.02 * depth + 1e-5) return false;
    return dot(kv_texel_at(uNormalBuffer, uv).rgb * 2.0 - 1.0, normal) >= 0.8;
}

vec4 upsampled(vec2 uv, float depth) {
    ivec2 size = textureSize(kv_texture, 0);
    vec2 at = uv * vec2(size) - 0.5;
    ivec2 base = ivec2(floor(at));
    vec2 f = at - vec2(base);
    ivec2 texel[4];
    vec4 occlusion[4];
    for (int k = 0; k < 4; k++) {
        texel[k] = clamp(base + ivec2(k & 1, k >> 1), ivec2(0), size - 1);
        occlusion[k] = texelFetch(kv_texture, texel[k], 0);
    }
    // Where the four agree, as on most of the picture, no weighing changes them.
    if (occlusion[1] == occlusion[0] && occlusion[2] == occlusion[0] && occlusion[3] == occlusion[0])
        return occlusion[0];
    vec3 normal = kv_texel_at(uNormalBuffer, uv).rgb * 2.0 - 1.0;
    vec4 sum = vec4(0.0), all_sum = vec4(0.0);
    float weights = 0.0, all_weights = 0.0;
    for (int k = 0; k < 4; k++) {
        // Never quite 0, so a like texel counts even on the far side.
        float w = max(((k & 1) == 0 ? 1.0 - f.x : f.x) * ((k >> 1) == 0 ? 1.0 - f.y : f.y), 1e-3);
        all_sum += occlusion[k] * w;
        all_weights += w;
        if (!alike((vec2(texel[k]) + 0.5) / vec2(size), depth, normal)) continue;
        sum += occlusion[k] * w;
        weights += w;
    }
    return weights > 0.0 ? sum / weights : all_sum / all_weights;
}

void main() {
    vec2 uv = v_texcoord;
    vec4 depth_texel = kv_texel_at(uDepthBuffer, uv);
    bool upsample = uPixelCheck == vec2(0.0);
    if (depth_texel.a < 0.5) {
        out_colour = (upsample ? vec4(1.0) : texture(kv_texture, uv)) * v_colour;
        return;
    }
    float depth = kv_unpack_depth(depth_texel.rgb);
    if (upsample) {
        out_colour = upsampled(uv, depth) * v_colour;
        return;
    }
    vec4 centre = texture(kv_texture, uv);
    vec2 screen = max(uScreenSize, vec2(1.0));
    vec2 step_uv = uPixelCheck / screen;
    // Pixels of the depth image per pixel of the target along the blur.
    float scale = uTargetReach != 0 ? 1.0 : dot(vec2(textureSize(uDepthBuffer, 0)) / screen, abs(uPixelCheck));
    int taps = int(floor(reach / max(scale, 1e-3) + 1e-3));
    // Where every sample agrees with the centre, no weighing changes it.
    bool same = true;
    for (int i = -taps; i <= taps && same; i++) same = texture(kv_texture, uv + step_uv * float(i)) == centre;
    if (same) {
        out_colour = centre * v_colour;
        return;
    }
    vec3 normal = kv_texel_at(uNormalBuffer, uv).rgb * 2.0 - 1.0;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -taps; i <= taps; i++) {
        vec2 at = uv + step_uv * float(i);
        if (!alike(at, depth, normal)) continue;
        float away = float(i) * scale;
        float w = exp(-away * away / 8.0);
        sum += texture(kv_texture, at) * w;
        weights += w;
    }
    out_colour = (weights > 0.0 ? sum / weights : centre) * v_colour;
}
#endif
