// Shapes in their textured colour under the fixed modelling light. A part's brightness blends
// toward the unlit colour: 1 leaves it unlit, as the ground needs.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
layout(location = 1) out vec4 out_depth;
layout(location = 2) out vec4 out_normal;
layout(location = 3) out vec4 out_shape;
uniform vec4 uLightColor;
uniform vec4 uAmbientColor;

const vec3 light_direction = normalize(vec3(0.4, -0.6, 1.0));

void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * kv_blend_color();
    vec4 mix_colour = kv_mix_color();
    colour.rgb = mix(colour.rgb, mix_colour.rgb, mix_colour.a);
    float diffuse = max(dot(kv_normal(), light_direction), 0.0);
    vec3 light = min(uAmbientColor.rgb + uLightColor.rgb * diffuse, vec3(1.0));
    colour.rgb *= mix(light, vec3(1.0), clamp(kv_shape_brightness(), 0.0, 1.0));
    kv_alpha_test(colour.a);
    out_colour = colour;
    kv_colour_inputs(out_depth, out_normal, out_shape);
}
#endif
