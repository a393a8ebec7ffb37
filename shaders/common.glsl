// Shared by every program. The runtime puts "#version 330 core" and KV_VERTEX or KV_FRAGMENT
// before it, and the program's own file after it.
//
// Matrices arrive as the program builds them (a point is a row multiplied from the left), so
// GLSL applies them as m * v, world first. Clip y = +1 is the top of the image, and texture
// v = 0 is the top row of an image or surface.

// Kept current by the runtime.
uniform mat4 kv_world;
uniform mat4 kv_view;
uniform mat4 kv_projection;
uniform mat4 kv_world_view_projection;  // ready for gl_Position
uniform float kv_alpha_cut;             // the alpha test; -1 while it is off

// A batch draws many shapes of one part at once: each vertex names its shape's slot, which holds
// what a shape drawn on its own gets through uBlendColor, uMixColor, uShape and uBrightness, and
// the last column of its world matrix; the part's shapes differ only there, and kv_world holds
// the rest.
struct KvShape {
    vec4 translation;
    vec4 blend_color;
    vec4 mix_color;
    vec4 shape;
    vec4 brightness;  // in x
};
layout(std140) uniform kv_shapes {
    KvShape kv_shape[128];
};
uniform bool kv_batched;

// The values every shader record asks for. A program that does not read one loses it, and
// writes to it are skipped.
uniform sampler2D uTexture;  // a named sampler, on stage 1 or above
uniform vec2 uTexScale;      // the image's share of its power-of-two texture
uniform vec4 uBlendColor;
uniform vec4 uMixColor;    // the colour, and how far to mix toward it
uniform float uBrightness;
uniform vec4 uShape;       // the shape's identity colour
uniform float uTime;  // in 60-Hz steps
uniform float uWindTerrain;
uniform float uWindSpeed;
uniform float uWindStrength;
uniform vec3 uCameraPosition;

#ifdef KV_VERTEX
layout(location = 0) in vec3 in_position;
layout(location = 1) in vec3 in_normal;    // (0, 0, 0) from 2-D primitives
layout(location = 2) in vec4 in_colour;
layout(location = 3) in vec2 in_texcoord;
layout(location = 4) in vec4 in_wave;      // wind flags A and B, brightness, light bleeding; 0 from 2-D primitives

layout(location = 5) in int in_slot;  // a batched shape's slot

out vec4 v_colour;
out vec2 v_texcoord;
out vec3 v_normal;  // world space, not normalised
out vec3 v_world;
flat out int v_slot;  // the shape's slot, for its values

// The applied view and projection, then OpenGL's clip space (y up the image, depth -w to w).
vec4 kv_clip(vec3 world) {
    vec4 p = kv_projection * (kv_view * vec4(world, 1.0));
    return vec4(p.x, -p.y, 2.0 * p.z - p.w, p.w);
}

// How far the wind moves a vertex: nothing without wind speed or for a vertex without flag B;
// flag A adds the up and down motion to the sway.
vec3 kv_wind(vec3 world, vec4 wave) {
    // Apart, so that without wind all vertices skip it together.
    if (uWindSpeed == 0.0) return vec3(0.0);
    if (wave.y == 0.0) return vec3(0.0);
    float t = uTime * uWindSpeed * 0.05;
    float phase = (world.x + world.y) * 0.08 + world.z * 0.04;
    float amount = uWindStrength * uWindTerrain;
    vec3 offset = vec3(sin(t + phase), cos(t * 0.8 + phase), 0.0) * amount;
    offset.z = wave.x * sin(t * 1.3 + phase) * amount * 0.5;
    return offset;
}

// The world matrix of the vertex's shape: a batch's slot or the uniform, bit for bit the same
// numbers either way. The slot goes on for the fragments, which read the shape's colours.
mat4 kv_shape_world() {
    v_slot = in_slot;
    mat4 world = kv_world;
    if (kv_batched) world[3] = kv_shape[in_slot].translation;
    return world;
}

void kv_vertex_at(mat4 world_matrix, vec3 world) {
    v_colour = in_colour;
    v_texcoord = in_texcoord;
    v_normal = mat3(world_matrix) * in_normal;
    v_world = world;
    gl_Position = kv_clip(world);
}

// The vertex of the model and the ground: placed, then moved by the wind.
void kv_world_vertex() {
    mat4 world_matrix = kv_shape_world();
    vec3 world = (world_matrix * vec4(in_position, 1.0)).xyz;
    kv_vertex_at(world_matrix, world + kv_wind(world, in_wave));
}

// A placed vertex that the wind leaves alone (the sky).
void kv_still_vertex() {
    mat4 world_matrix = kv_shape_world();
    kv_vertex_at(world_matrix, (world_matrix * vec4(in_position, 1.0)).xyz);
}

// A vertex of a 2-D draw or a full-screen pass.
void kv_flat_vertex() {
    v_colour = in_colour;
    v_texcoord = in_texcoord;
    v_normal = in_normal;
    v_world = in_position;
    gl_Position = kv_world_view_projection * vec4(in_position, 1.0);
}
#endif

#ifdef KV_FRAGMENT
in vec4 v_colour;
in vec2 v_texcoord;
in vec3 v_normal;
in vec3 v_world;
flat in int v_slot;

// The shape's uBlendColor, uMixColor, uShape and uBrightness: a batch's slot or the uniforms.
vec4 kv_blend_color() {
    if (kv_batched) return kv_shape[v_slot].blend_color;
    return uBlendColor;
}
vec4 kv_mix_color() {
    if (kv_batched) return kv_shape[v_slot].mix_color;
    return uMixColor;
}
vec4 kv_shape_colour() {
    if (kv_batched) return kv_shape[v_slot].shape;
    return uShape;
}
float kv_shape_brightness() {
    if (kv_batched) return kv_shape[v_slot].brightness.x;
    return uBrightness;
}

uniform sampler2D kv_texture;  // the base image on stage 0 (vertex_submit, draw_surface)

layout(location = 0) out vec4 out_colour;

// The alpha test: a fragment whose alpha is at or below the reference is not drawn.
void kv_alpha_test(float alpha) {
    if (alpha < kv_alpha_cut) discard;
}

// A shape's texel: coordinates repeat every 1 across the image, not across its padded texture.
vec4 kv_texel(vec2 uv) {
    return texture(uTexture, fract(uv) * uTexScale);
}

// The unit normal, or none for a vertex without one (lines).
vec3 kv_normal() {
    float length_of = length(v_normal);
    return length_of > 0.0 ? v_normal / length_of : vec3(0.0);
}

// A depth of 0..1 in 24 bits over red, green and blue, so an 8-bit target keeps it.
vec3 kv_pack_depth(float d) {
    float v = floor(clamp(d, 0.0, 1.0) * 16777215.0);
    float r = floor(v / 65536.0);
    float g = floor((v - r * 65536.0) / 256.0);
    return vec3(r, g, v - r * 65536.0 - g * 256.0) / 255.0;
}

float kv_unpack_depth(vec3 c) {
    vec3 v = floor(c * 255.0 + 0.5);
    return (v.r * 65536.0 + v.g * 256.0 + v.b) / 16777215.0;
}

// The occlusion's inputs at a fragment, as its two targets hold them: the view depth from
// range.x to range.y packed, opaque; the view normal, with the brightness (1: no occlusion) for
// its alpha.
void kv_occlusion_inputs(float view_depth, vec2 range, vec3 view_normal, float brightness, out vec4 depth,
                         out vec4 normal) {
    float n_length = length(view_normal);
    vec3 unit = n_length > 0.0 ? view_normal / n_length : vec3(0.0, 0.0, 1.0);
    depth = vec4(kv_pack_depth((view_depth - range.x) / max(range.y - range.x, 1e-6)), 1.0);
    normal = vec4(unit * 0.5 + 0.5, brightness);
}

// The colour programs write the occlusion's inputs beside the colours, with the depth range
// uOcclusionDepth (the occlusion needs no world pass of its own), and the outline's shape buffer:
// the shape's identity colour. Only the colour pass of a moving camera binds targets to take them;
// elsewhere those writes go nowhere, which costs less than testing for them on a software renderer,
// where a fragment runs both sides of a branch. The outline compares the occlusion's view normals,
// which turn with the camera as one. The ground has no identity: no alpha leaves the shape buffer
// as it was under the pass's blend.
uniform vec2 uOcclusionDepth;

// The inputs of this fragment of the colour pass: the depth (target 1) for the occlusion, the
// normal (target 2) for either, the identity (target 3) for the outline. The brightness is the
// shape's, as the occlusion's own pass takes it (a block's vertices carry its shape's
// brightness, others none).
void kv_colour_inputs(out vec4 depth, out vec4 normal, out vec4 shape) {
    kv_occlusion_inputs(1.0 / gl_FragCoord.w, uOcclusionDepth, mat3(kv_view) * v_normal,
                        clamp(kv_shape_brightness(), 0.0, 1.0), depth, normal);
    vec4 identity = kv_shape_colour();
    shape = identity.a < 0.5 ? vec4(0.0) : vec4(identity.rgb, 1.0);
}

// The texel under uv, unfiltered: blending packed depths would give nonsense.
vec4 kv_texel_at(sampler2D image, vec2 uv) {
    ivec2 size = textureSize(image, 0);
    return texelFetch(image, clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1), 0);
}

// The texel at q of an image sampled unfiltered and held at its edges: as texelFetch within
// the image, and far quicker on a software renderer.
vec4 kv_texel_nearest(sampler2D image, ivec2 q, vec2 texel) {
    return texture(image, (vec2(q) + 0.5) * texel);
}

// Normals come in 8 bits a channel; a smaller difference is the same surface.
const float kv_normal_tolerance = 0.05;

// Whether a pixel of the shape buffer (identity colours, alpha where a shape is), of the shape
// and normal given, and its neighbour q, of the shape other, belong to different shapes or face
// different ways, at least one of the two being a shape, so the ground lines alone never make an
// outline.
bool kv_outline_differs(sampler2D normals, ivec2 q, vec2 texel, vec4 shape, vec3 normal, vec4 other) {
    bool shape_here = shape.a > 0.5, shape_there = other.a > 0.5;
    if (!shape_here && !shape_there) return false;
    if (shape_here != shape_there) return true;
    if (any(greaterThan(abs(shape.rgb - other.rgb), vec3(0.5 / 255.0)))) return true;
    return any(greaterThan(abs(normal - kv_texel_nearest(normals, q, texel).rgb), vec3(kv_normal_tolerance)));
}

// The four neighbours an outline compares, then the other pixels within the selection border's
// reach of 2 (x * x + y * y <= 4).
const ivec2 kv_around[12] = ivec2[12](ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1), ivec2(1, 1), ivec2(-1, 1),
                                      ivec2(1, -1), ivec2(-1, -1), ivec2(2, 0), ivec2(-2, 0), ivec2(0, 2), ivec2(0, -2));

// Whether the pixel p, in buffers of the size, lies on a shape outline (x): it differs from one
// of its four neighbours; and, with border, on the 2-pixel selection border around the shape
// buffer's alpha (y): uncovered, with a covered pixel within the reach. Each neighbour is read
// once for both, unfiltered and held at the edges: one beyond an edge reads one nearer p, which
// lies within the reach as well.
bvec2 kv_outline_and_border(sampler2D shapes, sampler2D normals, ivec2 p, ivec2 size, bool border) {
    vec2 texel = 1.0 / vec2(size);
    vec4 shape = kv_texel_nearest(shapes, p, texel);
    vec3 normal = kv_texel_nearest(normals, p, texel).rgb;
    bool edge = false, near_one = false;
    for (int i = 0; i < 4; i++) {
        vec4 other = kv_texel_nearest(shapes, p + kv_around[i], texel);
        near_one = near_one || other.a > 0.5;
        edge = edge || kv_outline_differs(normals, p + kv_around[i], texel, shape, normal, other);
    }
    bool uncovered = border && shape.a <= 0.5;
    for (int i = 4; i < 12 && uncovered && !near_one; i++)
        near_one = kv_texel_nearest(shapes, p + kv_around[i], texel).a > 0.5;
    return bvec2(edge, uncovered && near_one);
}

bool kv_outline_edge(sampler2D shapes, sampler2D normals, ivec2 p, ivec2 size) {
    return kv_outline_and_border(shapes, normals, p, size, false).x;
}
#endif

