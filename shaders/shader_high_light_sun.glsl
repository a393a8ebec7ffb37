// Stand-in until the high-quality render is written: one light adds nothing (black). It reads
// every input into output 3, which no pass binds, so each name stays in the program.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
uniform sampler2D uDepthBuffer;
uniform float uBrightness;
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

layout(location = 3) out vec4 unused_inputs;

void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * uBlendColor;
    kv_alpha_test(colour.a);
    out_colour = vec4(0.0, 0.0, 0.0, colour.a);
    unused_inputs = texture(uDepthBuffer, v_texcoord) + uLightMatrix[0] + uLightColor
        + vec4(uSunAt + uLightPosition, uBrightness + uBlockBrightness + uLightNear + uLightFar + uBlurSize)
        + float(uIsGround + uIsSky + uLightAmount + uBlurQuality);
}
#endif
