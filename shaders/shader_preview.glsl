// Registered for the preview render mode, which no pass draws: the textured colour shaded from
// dark to light by the light's position; the ground stays unshaded.
#ifdef KV_VERTEX
void main() {
    kv_still_vertex();
}
#else
uniform vec4 uColorLight;
uniform vec4 uColorDark;
uniform vec3 uLightPosition;
uniform int uIsGround;

void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * kv_blend_color();
    if (uIsGround == 0) {
        vec3 towards = uLightPosition - v_world;
        float diffuse = length(towards) > 0.0 ? max(dot(kv_normal(), normalize(towards)), 0.0) : 0.0;
        colour.rgb *= mix(uColorDark.rgb, uColorLight.rgb, diffuse);
    }
    kv_alpha_test(colour.a);
    out_colour = colour;
}
#endif
