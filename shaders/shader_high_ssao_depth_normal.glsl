// Stand-in until the high-quality render is written: white depth, normal and brightness in the
// three targets. It reads every input into output 3, which this pass leaves unbound, so each
// name stays in the program.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
uniform int uSSAOEnable;
uniform float uBrightness;
uniform float uNear;
uniform float uFar;

layout(location = 1) out vec4 out_normal;
layout(location = 2) out vec4 out_brightness;
layout(location = 3) out vec4 unused_inputs;

void main() {
    kv_alpha_test(kv_texel(v_texcoord).a * v_colour.a * uBlendColor.a);
    out_colour = vec4(1.0);
    out_normal = vec4(1.0);
    out_brightness = vec4(1.0);
    unused_inputs = vec4(float(uSSAOEnable), uBrightness, uNear, uFar);
}
#endif
