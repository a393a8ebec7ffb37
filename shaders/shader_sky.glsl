// The sky sphere around the eye: an opaque gradient from the bottom colour at and below the
// horizon to the top colour overhead, shaped by the horizon power and the contrast.
#ifdef KV_VERTEX
void main() {
    kv_still_vertex();
}
#else
uniform vec4 uColorTop;
uniform vec4 uColorBottom;
uniform float uHorizonPow;
uniform float uContrast;

void main() {
    vec3 direction = normalize(v_world - uCameraPosition);
    float up = clamp(direction.z, 0.0, 1.0);
    float t = 1.0 - pow(1.0 - up, max(uHorizonPow, 0.001));
    t = clamp((t - 0.5) * uContrast + 0.5, 0.0, 1.0);
    out_colour = vec4(mix(uColorBottom.rgb, uColorTop.rgb, t), 1.0);
}
#endif
