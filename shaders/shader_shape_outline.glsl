// Stand-in until the shape outlines are written: no outline (white under the multiplying
// blend). It reads every input into output 3, which no pass binds, so each name stays in the
// program.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform sampler2D uShapeBuffer;
uniform sampler2D uNormalBuffer;
uniform vec2 uTexSize;
uniform float uStrength;

layout(location = 3) out vec4 unused_inputs;

void main() {
    out_colour = vec4(1.0);
    unused_inputs = texture(uShapeBuffer, v_texcoord) + texture(uNormalBuffer, v_texcoord)
        + vec4(uTexSize, uStrength, 0.0);
}
#endif
