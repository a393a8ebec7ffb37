// 2-D images: the image's texels times the vertex colour. Coordinates 0 to 1 span the image,
// so at 1:1 every pixel takes exactly one texel.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
void main() {
    vec4 colour = texture(uTexture, v_texcoord * uTexScale) * v_colour;
    kv_alpha_test(colour.a);
    out_colour = colour;
}
#endif
