// GPU state that every draw uses: blending, the alpha test, depth, culling and the texture
// stages with their sampling. The setters only record a value; gpu_state_flush hands what
// changed to OpenGL just before a draw, so setting a value again costs nothing and the state
// may be set before a GL context exists.
#pragma once

// Blend modes, and the factors of gpu_set_blendmode_ext (used for colour and alpha alike).
constexpr int bm_normal = 0, bm_add = 1, bm_max = 2, bm_subtract = 3;
constexpr int bm_zero = 1, bm_one = 2, bm_src_colour = 3, bm_inv_src_colour = 4, bm_src_alpha = 5,
              bm_inv_src_alpha = 6, bm_dest_alpha = 7, bm_inv_dest_alpha = 8, bm_dest_colour = 9,
              bm_inv_dest_colour = 10, bm_src_alpha_sat = 11;
// Culling: counter-clockwise and clockwise as seen in the drawn image (row 0 at the top).
constexpr int cull_noculling = 0, cull_clockwise = 1, cull_counterclockwise = 2;
constexpr int mip_off = 0, mip_on = 1, mip_markedonly = 2;
constexpr int tf_point = 0, tf_linear = 1, tf_anisotropic = 2;
// Texture stages 0 to 7; stage 0 holds the image of draw_surface.
constexpr int gpu_stage_count = 8;
// Texture units 8 to 15 hold the textures of a 2-D batch drawn with the default program,
// sampled as stage 0 is.
constexpr int gpu_batch_texture_count = 8;

void gpu_set_blendenable(bool enable);
bool gpu_get_blendenable();
// The targets (bit i: target i of surface_set_target_ext) that blend while blending is on; the
// others take what the program writes. A target whose writes are all opaque blends to the same
// bytes, and a software renderer writes it without reading it first. All of them at start.
constexpr int gpu_blend_target_count = 8;
constexpr unsigned gpu_blend_all_targets = (1u << gpu_blend_target_count) - 1;
void gpu_set_blend_targets(unsigned targets);
unsigned gpu_get_blend_targets();
// An unknown mode is ignored.
void gpu_set_blendmode(int mode);
// The mode last set, or -1 after gpu_set_blendmode_ext.
int gpu_get_blendmode();
// Source and destination factors; unknown factors are ignored.
void gpu_set_blendmode_ext(int src, int dest);
// The same with factors of their own for the alpha channel.
void gpu_set_blendmode_ext_sepalpha(int src, int dest, int src_alpha, int dest_alpha);
int gpu_get_blendmode_src();
int gpu_get_blendmode_dest();

// With the alpha test on, a fragment whose alpha byte is at or below the reference (0 to 255)
// is not drawn.
void gpu_set_alphatestenable(bool enable);
bool gpu_get_alphatestenable();
void gpu_set_alphatestref(int ref);
int gpu_get_alphatestref();
// The alpha below which a program discards a fragment; -1 while the alpha test is off.
float gpu_alpha_cut();

void gpu_set_ztestenable(bool enable);
bool gpu_get_ztestenable();
void gpu_set_zwriteenable(bool enable);
bool gpu_get_zwriteenable();
// What the depth test lets through: cmpfunc_lessequal (at start) or cmpfunc_less; others are
// ignored.
constexpr int cmpfunc_less = 2, cmpfunc_lessequal = 4;
void gpu_set_zfunc(int func);
int gpu_get_zfunc();
// Unknown modes are ignored.
void gpu_set_cullmode(int mode);
int gpu_get_cullmode();

// Linear filtering: on every stage, or on one; the getters without a stage read stage 0.
void gpu_set_texfilter(bool linear);
bool gpu_get_texfilter();
void gpu_set_texfilter_ext(int stage, bool linear);
bool gpu_get_texfilter_ext(int stage);
inline void gpu_set_tex_filter(bool linear) { gpu_set_texfilter(linear); }
inline bool gpu_get_tex_filter() { return gpu_get_texfilter(); }
void gpu_set_texrepeat(bool repeat);
bool gpu_get_texrepeat();
void gpu_set_texrepeat_ext(int stage, bool repeat);
bool gpu_get_texrepeat_ext(int stage);
// Mip-mapping (mip_off, mip_on, mip_markedonly) for every stage; images get their mip levels
// the first time they are sampled with it on.
void gpu_set_tex_mip_enable(int setting);
int gpu_get_tex_mip_enable();
// How mip levels are sampled (tf_point, tf_linear; tf_anisotropic samples like tf_linear).
void gpu_set_tex_mip_filter(int filter);
int gpu_get_tex_mip_filter();
void gpu_set_tex_mip_filter_ext(int stage, int filter);
int gpu_get_tex_mip_filter_ext(int stage);
// Mip-map level bias of texture sampling: negative values pick sharper levels.
void gpu_set_tex_mip_bias(double bias);
double gpu_get_tex_mip_bias();

// Binds a GL texture name (sprite_get_texture, surface_get_texture) to a stage; 0 binds an
// empty texture, which samples transparent black. Unknown stages are ignored.
void texture_set_stage(int stage, unsigned texture);
unsigned texture_get_stage(int stage);

// Everything the setters above hold, as one value: a draw put off until later is made under the
// state it was gathered in.
struct GpuStage {
    bool filter = false;
    bool repeat = false;
    int mip_filter = tf_point;
    unsigned texture = 0;
    bool operator==(const GpuStage&) const = default;
};
struct GpuState {
    bool blend = true;
    unsigned blend_targets = gpu_blend_all_targets;
    int blend_mode = bm_normal;
    int src = bm_src_alpha, dest = bm_inv_src_alpha;
    int src_alpha = bm_src_alpha, dest_alpha = bm_inv_src_alpha;
    bool alpha_test = false;
    int alpha_ref = 0;
    bool ztest = false, zwrite = false;
    int zfunc = cmpfunc_lessequal;
    int cull = cull_noculling;
    int mip_enable = mip_off;
    double mip_bias = 0;
    GpuStage stages[gpu_stage_count]{};
    bool operator==(const GpuState&) const = default;
};
const GpuState& gpu_state_get();
// Puts a state taken by gpu_state_get back, drawing what the batch holds first.
void gpu_state_set(const GpuState& state);

// For the drawing code. Hands the changed state to GL; nothing without a GL context.
void gpu_state_flush();
// Binds the textures of a 2-D batch to the batch units, after gpu_state_flush.
void gpu_batch_textures_bind(const unsigned* textures, int count);
// Clears the colour of every bound target to the colour and alpha (0 to 1) and the depth to
// the far value, whatever the depth write and blend state.
void gpu_clear(float red, float green, float blue, float alpha);
// Hands what was drawn so far to the GPU without waiting for it, so that a software renderer
// starts on it while the rest is laid out.
void gpu_flush();
// Hand-overs by gpu_flush since the program started.
unsigned long gpu_flush_count();
// A sprite's texture may be given mip levels; surfaces, which change, never are.
void gpu_texture_allow_mipmaps(unsigned texture);
// Called before a texture is deleted, so a later texture under the same name starts afresh.
void gpu_texture_released(unsigned texture);
// Called before what a texture holds is drawn over or replaced (a surface drawn into, a glyph
// page emptied); filling texels nothing sampled yet needs no call.
void gpu_texture_written(unsigned texture);
// A number that changes whenever the texture's texels may have changed (written, or released and
// its name given again); 0 for one never written.
unsigned long long gpu_texture_version(unsigned texture);
// A new GL context starts from OpenGL's defaults: forget what the old one was told.
void gpu_context_created();
