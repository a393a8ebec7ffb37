// Screen-space ambient occlusion: the kernel's hemisphere around each pixel's normal, turned by
// the tiled noise, tested against the depth image. White where nothing was drawn. The target may
// be smaller than the depth image (uScreenSize is the target's size). uKernelStep 2 takes every
// other sample of the kernel, for the coarse occlusion of a moving camera.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform sampler2D uDepthBuffer;
uniform sampler2D uNormalBuffer;
uniform sampler2D uBrightnessBuffer;
uniform sampler2D uNoiseBuffer;
uniform float uNear;
uniform float uFar;
uniform mat4 uProjMatrix;
uniform mat4 uProjMatrixInv;
uniform vec2 uScreenSize;
uniform vec3 uKernel[42];
uniform int uKernelStep;
uniform float uRadius;
uniform float uPower;
uniform vec4 uColor;

// The view-space point at depth along the ray through the texture point uv.
vec3 view_position(vec2 uv, float depth) {
    vec4 ray = uProjMatrixInv * vec4(uv.x * 2.0 - 1.0, 1.0 - uv.y * 2.0, 1.0, 1.0);
    vec3 dir = ray.xyz / ray.w;
    float along = (uProjMatrix * vec4(dir, 1.0)).w;
    return dir * (depth / along);
}

void main() {
    vec2 uv = v_texcoord;
    // A target smaller than the depth image works at the centre of the depth texel under its
    // pixel, so the point is rebuilt where its depth was taken.
    vec2 depth_size = vec2(textureSize(uDepthBuffer, 0));
    if (any(lessThan(uScreenSize, depth_size - 0.5))) uv = (floor(uv * depth_size) + 0.5) / depth_size;
    vec4 depth_texel = kv_texel_at(uDepthBuffer, uv);
    if (depth_texel.a < 0.5) {
        out_colour = vec4(1.0);
        return;
    }
    float depth = uNear + kv_unpack_depth(depth_texel.rgb) * (uFar - uNear);
    vec3 position = view_position(uv, depth);
    vec3 normal = normalize(kv_texel_at(uNormalBuffer, uv).rgb * 2.0 - 1.0);
    float bright = kv_texel_at(uBrightnessBuffer, uv).a;  // the normal's alpha

    ivec2 noise_size = textureSize(uNoiseBuffer, 0);
    ivec2 pixel = ivec2(floor(uv * uScreenSize));
    vec3 turn = texelFetch(uNoiseBuffer, ivec2(pixel.x % noise_size.x, pixel.y % noise_size.y), 0).rgb * 2.0 - 1.0;
    vec3 tangent = turn - normal * dot(turn, normal);
    if (dot(tangent, tangent) < 1e-6) tangent = abs(normal.x) < 0.9 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0);
    tangent = normalize(tangent - normal * dot(tangent, normal));
    mat3 tbn = mat3(tangent, cross(normal, tangent), normal);

    float occlusion = 0.0;
    int step = max(uKernelStep, 1), taken = (42 + step - 1) / step;
    for (int i = 0; i < 42; i += step) {
        vec3 at = position + tbn * uKernel[i] * uRadius;
        vec4 clip = uProjMatrix * vec4(at, 1.0);
        if (clip.w <= 0.0) continue;
        vec2 at_uv = vec2(clip.x / clip.w * 0.5 + 0.5, 0.5 - clip.y / clip.w * 0.5);
        if (at_uv.x < 0.0 || at_uv.y < 0.0 || at_uv.x > 1.0 || at_uv.y > 1.0) continue;
        vec4 scene_texel = kv_texel_at(uDepthBuffer, at_uv);
        if (scene_texel.a < 0.5) continue;
        float scene = uNear + kv_unpack_depth(scene_texel.rgb) * (uFar - uNear);
        // Far-off surfaces in front do not darken this one.
        float near_enough = smoothstep(0.0, 1.0, uRadius / max(abs(depth - scene), 1e-4));
        occlusion += (scene < clip.w - 0.02 * uRadius ? 1.0 : 0.0) * near_enough;
    }
    occlusion = clamp(occlusion / float(taken) * uPower, 0.0, 1.0) * (1.0 - bright);
    out_colour = vec4(mix(vec3(1.0), uColor.rgb, occlusion), 1.0);
}
#endif
