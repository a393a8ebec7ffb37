// The shapes' world normals as colours (n x 0.5 + 0.5), for the outline pass.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
void main() {
    if (kv_texel(v_texcoord).a < 0.5 / 255.0) discard;
    out_colour = vec4(kv_normal() * 0.5 + 0.5, 1.0);
}
#endif
