// One light from the camera: its colour x diffuse x shadow, the shadow read from the light's
// depth image (as the depth program packs it), softened by percentage-closer filtering.
#ifdef KV_VERTEX
out float v_brightness;

void main() {
    kv_world_vertex();
    v_brightness = in_wave.z;
}
#else
uniform sampler2D uDepthBuffer;
uniform float uBlockBrightness;
uniform int uIsGround;
uniform vec3 uSunAt;
uniform int uIsSky;
uniform mat4 uLightMatrix;
uniform vec3 uLightPosition;
uniform float uLightNear;
uniform float uLightFar;
uniform vec4 uLightColor;
uniform int uLightAmount;
uniform int uBlurQuality;
uniform float uBlurSize;

in float v_brightness;

// 1 where the point is nearer the light than what the light saw, 0 behind it.
float lit_at(vec2 uv, float depth, float bias) {
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) return 1.0;
    return depth - bias <= kv_unpack_depth(kv_texel_at(uDepthBuffer, uv).rgb) ? 1.0 : 0.0;
}

void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * kv_blend_color();
    kv_alpha_test(colour.a);
    if (uIsSky > 0 || uIsGround > 0) {
        out_colour = vec4(1.0);
        return;
    }
    vec3 normal = kv_normal();
    // A point at the light itself takes the light's aim as its direction.
    vec3 to_light = uLightPosition - v_world;
    to_light = normalize(dot(to_light, to_light) > 0.0 ? to_light : uLightPosition - uSunAt);
    float diffuse = normal == vec3(0.0) ? 1.0 : max(dot(normal, to_light), 0.0);

    float shadow = 0.0;
    vec4 p = uLightMatrix * vec4(v_world, 1.0);
    if (diffuse > 0.0 && p.w > 0.0) {
        vec2 uv = vec2(p.x / p.w * 0.5 + 0.5, 0.5 - p.y / p.w * 0.5);
        float depth = (p.w - uLightNear) / max(uLightFar - uLightNear, 1e-6);
        float bias = mix(0.004, 0.0005, diffuse);
        vec2 texel = 1.0 / vec2(textureSize(uDepthBuffer, 0));
        int samples = max(uBlurQuality, 1);
        if (samples == 1 || uBlurSize <= 0.0) {
            shadow = lit_at(uv, depth, bias);
        } else {
            // A spiral of samples over a disc of uBlurSize texels.
            for (int i = 0; i < samples; i++) {
                float t = (float(i) + 0.5) / float(samples);
                float a = float(i) * 2.39996;
                shadow += lit_at(uv + vec2(cos(a), sin(a)) * sqrt(t) * uBlurSize * texel, depth, bias);
            }
            shadow /= float(samples);
        }
    }
    float light = diffuse * shadow;
    // Bright parts glow whatever the light does.
    float bright = clamp(max(kv_shape_brightness(), max(uBlockBrightness, v_brightness)), 0.0, 1.0);
    light = mix(light, 1.0, bright);
    out_colour = vec4(uLightColor.rgb * light / float(max(uLightAmount, 1)), 1.0);
}
#endif
