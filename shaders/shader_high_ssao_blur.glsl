// One direction of the occlusion blur (uPixelCheck: (1, 0) or (0, 1)), leaving out samples
// across a depth or normal edge so corners stay sharp.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform sampler2D uDepthBuffer;
uniform sampler2D uNormalBuffer;
uniform vec2 uScreenSize;
uniform vec2 uPixelCheck;

const int reach = 4;

void main() {
    vec2 uv = v_texcoord;
    vec4 depth_texel = kv_texel_at(uDepthBuffer, uv);
    vec4 centre = texture(kv_texture, uv);
    if (depth_texel.a < 0.5) {
        out_colour = centre * v_colour;
        return;
    }
    float depth = kv_unpack_depth(depth_texel.rgb);
    vec3 normal = kv_texel_at(uNormalBuffer, uv).rgb * 2.0 - 1.0;
    vec2 step_uv = uPixelCheck / max(uScreenSize, vec2(1.0));
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -reach; i <= reach; i++) {
        vec2 at = uv + step_uv * float(i);
        vec4 d = kv_texel_at(uDepthBuffer, at);
        if (d.a < 0.5) continue;
        if (abs(kv_unpack_depth(d.rgb) - depth) > 0.02 * depth + 1e-5) continue;
        if (dot(kv_texel_at(uNormalBuffer, at).rgb * 2.0 - 1.0, normal) < 0.8) continue;
        float w = exp(-float(i * i) / 8.0);
        sum += texture(kv_texture, at) * w;
        weights += w;
    }
    out_colour = (weights > 0.0 ? sum / weights : centre) * v_colour;
}
#endif
