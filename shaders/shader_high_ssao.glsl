// Stand-in until the high-quality render is written: no occlusion (white). It reads every
// input into output 3, which no pass binds, so each name stays in the program.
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
uniform float uRadius;
uniform float uPower;
uniform vec4 uColor;

layout(location = 3) out vec4 unused_inputs;

void main() {
    vec3 kernel = vec3(0.0);
    for (int i = 0; i < 42; i++) kernel += uKernel[i];
    out_colour = vec4(1.0);
    unused_inputs = texture(uDepthBuffer, v_texcoord) + texture(uNormalBuffer, v_texcoord)
        + texture(uBrightnessBuffer, v_texcoord) + texture(uNoiseBuffer, v_texcoord) + uProjMatrix[0]
        + uProjMatrixInv[0] + uColor + vec4(kernel, uNear + uFar + uRadius + uPower) + vec4(uScreenSize, 0.0, 0.0);
}
#endif
