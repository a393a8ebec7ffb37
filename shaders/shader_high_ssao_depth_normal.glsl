// One pass for the occlusion: view depth from uNear to uFar packed in target 0, opaque, and the
// view-space normal in target 1 with the brightness (1: no occlusion) for its alpha.
#ifdef KV_VERTEX
out float v_depth;
out vec3 v_view_normal;
out float v_brightness;

void main() {
    kv_world_vertex();
    v_depth = gl_Position.w;  // distance along the view axis
    v_view_normal = mat3(kv_view) * v_normal;
    v_brightness = in_wave.z;
}
#else
uniform int uSSAOEnable;
uniform float uNear;
uniform float uFar;

in float v_depth;
in vec3 v_view_normal;
in float v_brightness;

layout(location = 1) out vec4 out_normal;

void main() {
    kv_alpha_test(kv_texel(v_texcoord).a * v_colour.a * kv_blend_color().a);
    float bright = uSSAOEnable > 0 ? clamp(max(kv_shape_brightness(), v_brightness), 0.0, 1.0) : 1.0;
    kv_occlusion_inputs(v_depth, vec2(uNear, uFar), v_view_normal, bright, out_colour, out_normal);
}
#endif
