/*
 * Keeps two records of the draw state, what the program wants and what OpenGL was last told, and
 * sends only the differences. The setters call draw_batch_flush before they move a value that
 * affects drawing, so gathered draws still see the old one. gpu_state_flush later compares the two
 * records and updates GL and its own record together; sampler settings are tracked by a dirty mark
 * per stage instead. The first flush or clear in a GL context runs apply_all_once, which makes the
 * second record true, and gpu_batch_textures_bind does nothing until that has happened. Textures
 * also have a mip flag and a version here, so code that writes or deletes one has to report it.
 */
#include "runtime/gpu_state.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <unordered_map>

#include "runtime/draw_batch.h"
#include "runtime/frame_drawing.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"

namespace {

using Stage = GpuStage;
// What the program asked for.
using Wanted = GpuState;
// Outlives any GL context: a new one drops only the stage textures from it, and the other settings
// are sent again by the next flush.
Wanted wanted;

// What GL was last told; valid only while `known` holds.
struct Applied {
    bool known = false;
    bool blend = false;
    // Has meaning only while blend is true; switching blending either way puts it back to all
    // targets.
    unsigned blend_targets = gpu_blend_all_targets;
    int src = 0, dest = 0, src_alpha = 0, dest_alpha = 0;
    bool depth_enabled = false;
    GLenum depth_func = GL_LESS;
    bool depth_mask = true;
    int cull = cull_noculling;
    std::array<GLuint, gpu_stage_count> samplers{};
    // Set when a stage's filter, repeat or mip settings change, cleared by apply_sampler once the
    // sampler object has them.
    std::array<bool, gpu_stage_count> sampler_dirty{};
    // The names as the program gave them: 0 here means that the empty texture is bound, not GL's
    // texture 0.
    std::array<unsigned, gpu_stage_count> textures{};
    std::array<unsigned, gpu_batch_texture_count> batch_textures{};
    GLuint empty = 0;  // what a stage set to 0 samples
};
Applied applied;

// Sprite textures that may carry mip levels, and whether they have them yet.
std::unordered_map<unsigned, bool> mippable;

// The versions of the textures written or released so far, from one count.
std::unordered_map<unsigned, unsigned long long> versions;
// Raised before it is handed out, so the first version is 1 and 0 is left for textures never
// written. One count for all names means no two writes share a version: writing 5, 7 and 5 again
// gives 1, 2 and 3.
unsigned long long last_version = 0;

// The setters admit factors 1 to 11 and the cases cover 1 to 10, so the default is reached by
// bm_src_alpha_sat.
GLenum blend_factor(int factor) {
    switch (factor) {
        case bm_zero: return GL_ZERO;
        case bm_one: return GL_ONE;
        case bm_src_colour: return GL_SRC_COLOR;
        case bm_inv_src_colour: return GL_ONE_MINUS_SRC_COLOR;
        case bm_src_alpha: return GL_SRC_ALPHA;
        case bm_inv_src_alpha: return GL_ONE_MINUS_SRC_ALPHA;
        case bm_dest_alpha: return GL_DST_ALPHA;
        case bm_inv_dest_alpha: return GL_ONE_MINUS_DST_ALPHA;
        case bm_dest_colour: return GL_DST_COLOR;
        case bm_inv_dest_colour: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_SRC_ALPHA_SATURATE;
    }
}

// What is gathered for drawing was meant for the state as it is: it is drawn before a change.
template <class T>
void change(T& value, const T& to) {
    // An equal value must not flush, or every repeated setter call would cut the batch in two.
    if (value == to) return;
    draw_batch_flush();
    value = to;
}

// Relies on the factors being numbered without gaps from bm_zero to bm_src_alpha_sat; blend_factor
// relies on this check in turn.
bool valid_factor(int factor) { return factor >= bm_zero && factor <= bm_src_alpha_sat; }
bool valid_stage(int stage) { return stage >= 0 && stage < gpu_stage_count; }

void samplers_dirty() { applied.sampler_dirty.fill(true); }

// Writes one stage's wanted sampling into its sampler object, which overrides the parameters of
// whatever texture is bound to the unit. Sampler 0 serves the batch units too, so a change to
// stage 0 reaches them without further work.
void apply_sampler(int i) {
    const Stage& s = wanted.stages[size_t(i)];
    GLuint sampler = applied.samplers[size_t(i)];
    GLint min = s.filter ? GL_LINEAR : GL_NEAREST;
    // Any setting but mip_off counts as on here. With a linear filter and tf_point the result is
    // GL_LINEAR_MIPMAP_NEAREST: smooth within a level, a hard step between levels.
    if (wanted.mip_enable != mip_off) {
        bool linear_levels = s.mip_filter != tf_point;
        if (s.filter) min = linear_levels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        else min = linear_levels ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min);
    // Magnification has no mip levels to choose from, so GL accepts only the two plain filters
    // here.
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, s.filter ? GL_LINEAR : GL_NEAREST);
    GLint wrap = s.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, float(wanted.mip_bias));
    applied.sampler_dirty[size_t(i)] = false;
}

// A sprite sampled with mip-mapping on gets its levels once.
void give_mip_levels(unsigned texture) {
    auto it = mippable.find(texture);
    if (it == mippable.end() || it->second) return;
    // Levels are made only up to the maximum level, which a sprite starts at 0. The texture is
    // bound on the active unit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glGenerateMipmap(GL_TEXTURE_2D);
    it->second = true;
}

// One transparent texel, so a stage set to 0 samples a defined nothing.
GLuint make_empty_texture() {
    GLuint texture = 0;
    const GLubyte texel[4] = {0, 0, 0, 0};
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

// Brings a fresh context to exactly the values an Applied starts with, so that later comparisons
// hold. A default changed in Applied needs the matching GL call changed here as well.
void apply_all_once() {
    if (applied.known) return;
    // Has to come before anything is created: it wipes the whole record, including the sampler and
    // empty texture names filled in below.
    applied = Applied{};
    applied.known = true;
    applied.empty = make_empty_texture();
    // Colours written must read back exactly.
    glDisable(GL_DITHER);
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_FRAMEBUFFER_SRGB);
    // Image row 0 is GL's row 0, so counter-clockwise in the image is clockwise for GL.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glGenSamplers(gpu_stage_count, applied.samplers.data());
    for (int i = 0; i < gpu_stage_count; i++) {
        // Samplers are bound to their units once for each context; afterwards only their
        // parameters change, so a flush never binds them again.
        glBindSampler(GLuint(i), applied.samplers[size_t(i)]);
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, applied.empty);
    }
    // The batch units sample as stage 0 does: they share its sampler.
    for (int i = 0; i < gpu_batch_texture_count; i++) {
        glBindSampler(GLuint(gpu_stage_count + i), applied.samplers[0]);
        glActiveTexture(GLenum(GL_TEXTURE0 + gpu_stage_count + i));
        glBindTexture(GL_TEXTURE_2D, applied.empty);
    }
    glActiveTexture(GL_TEXTURE0);
    samplers_dirty();
    // No valid factor is -1, so the first flush with blending on always sends the blend function.
    applied.src = applied.dest = applied.src_alpha = applied.dest_alpha = -1;
}

}  // namespace

const GpuState& gpu_state_get() { return wanted; }

void gpu_state_set(const GpuState& state) {
    if (state == wanted) return;
    // Must run before the marks below are set: drawing the batch can apply the samplers with the
    // old values and clear their marks. Textures need no mark, since the flush compares their
    // names.
    draw_batch_flush();
    for (int i = 0; i < gpu_stage_count; i++) {
        const Stage &now = wanted.stages[i], &to = state.stages[i];
        if (now.filter != to.filter || now.repeat != to.repeat || now.mip_filter != to.mip_filter)
            applied.sampler_dirty[size_t(i)] = true;
    }
    if (state.mip_enable != wanted.mip_enable || state.mip_bias != wanted.mip_bias) samplers_dirty();
    wanted = state;
}

void gpu_set_blendenable(bool enable) { change(wanted.blend, enable); }
bool gpu_get_blendenable() { return wanted.blend; }

// Bits above the eight targets are dropped before the comparison, so 0x1FF counts as 0xFF and does
// not flush when all targets blend already.
void gpu_set_blend_targets(unsigned targets) { change(wanted.blend_targets, targets & gpu_blend_all_targets); }
unsigned gpu_get_blend_targets() { return wanted.blend_targets; }

// Modes and factors share numbers (1 is bm_add as a mode but bm_zero as a factor), so the two must
// not be mixed. As an example, bm_subtract keeps destination times one minus source: 0.25 drawn
// over 0.8 leaves 0.6.
void gpu_set_blendmode(int mode) {
    switch (mode) {
        case bm_normal: gpu_set_blendmode_ext(bm_src_alpha, bm_inv_src_alpha); break;
        case bm_add: gpu_set_blendmode_ext(bm_src_alpha, bm_one); break;
        case bm_max: gpu_set_blendmode_ext(bm_src_alpha, bm_inv_src_colour); break;
        case bm_subtract: gpu_set_blendmode_ext(bm_zero, bm_inv_src_colour); break;
        default: return;
    }
    // Set last, because the factor setter called above leaves -1 here.
    wanted.blend_mode = mode;
}

int gpu_get_blendmode() { return wanted.blend_mode; }

void gpu_set_blendmode_ext(int src, int dest) { gpu_set_blendmode_ext_sepalpha(src, dest, src, dest); }

void gpu_set_blendmode_ext_sepalpha(int src, int dest, int src_alpha, int dest_alpha) {
    // All four are checked before any is stored, so one bad factor leaves the whole blend function
    // as it was.
    if (!valid_factor(src) || !valid_factor(dest) || !valid_factor(src_alpha) || !valid_factor(dest_alpha)) return;
    change(wanted.src, src);
    change(wanted.dest, dest);
    change(wanted.src_alpha, src_alpha);
    change(wanted.dest_alpha, dest_alpha);
    // Written without a flush: the mode is kept only for the getter, and GL is told the factors
    // alone.
    wanted.blend_mode = -1;
}

int gpu_get_blendmode_src() { return wanted.src; }
int gpu_get_blendmode_dest() { return wanted.dest; }

void gpu_set_alphatestenable(bool enable) { change(wanted.alpha_test, enable); }
bool gpu_get_alphatestenable() { return wanted.alpha_test; }
// Out of range values are clamped, not ignored: -5 becomes 0 and 300 becomes 255.
void gpu_set_alphatestref(int ref) { change(wanted.alpha_ref, ref < 0 ? 0 : ref > 255 ? 255 : ref); }
int gpu_get_alphatestref() { return wanted.alpha_ref; }

// With reference 128 the cut is 128.5 / 255, about 0.5039: byte 128 (0.5020) fails and byte 129
// (0.5059) passes. Reference 255 gives a cut above 1, which no alpha byte reaches. The -1 lies
// below every alpha, so nothing is discarded.
float gpu_alpha_cut() {
    // Half a step above the reference: an alpha byte passes only when it is above it.
    return wanted.alpha_test ? (float(wanted.alpha_ref) + 0.5f) / 255.f : -1.f;
}

void gpu_set_ztestenable(bool enable) { change(wanted.ztest, enable); }
void gpu_set_zfunc(int func) {
    if (func == cmpfunc_less || func == cmpfunc_lessequal) change(wanted.zfunc, func);
}
int gpu_get_zfunc() { return wanted.zfunc; }
bool gpu_get_ztestenable() { return wanted.ztest; }
void gpu_set_zwriteenable(bool enable) { change(wanted.zwrite, enable); }
bool gpu_get_zwriteenable() { return wanted.zwrite; }

void gpu_set_cullmode(int mode) {
    if (mode >= cull_noculling && mode <= cull_counterclockwise) change(wanted.cull, mode);
}
int gpu_get_cullmode() { return wanted.cull; }

void gpu_set_texfilter(bool linear) {
    for (int i = 0; i < gpu_stage_count; i++) gpu_set_texfilter_ext(i, linear);
}
bool gpu_get_texfilter() { return wanted.stages[0].filter; }

void gpu_set_texfilter_ext(int stage, bool linear) {
    // change would skip an equal value by itself; returning here also keeps the sampler from being
    // marked for nothing.
    if (!valid_stage(stage) || wanted.stages[size_t(stage)].filter == linear) return;
    change(wanted.stages[size_t(stage)].filter, linear);
    // Marked after change, not before: the flush inside change can apply the old filter and clear
    // the mark, and the new value would then never reach GL. The other sampler setters keep the
    // same order.
    applied.sampler_dirty[size_t(stage)] = true;
}
bool gpu_get_texfilter_ext(int stage) { return valid_stage(stage) && wanted.stages[size_t(stage)].filter; }

void gpu_set_texrepeat(bool repeat) {
    for (int i = 0; i < gpu_stage_count; i++) gpu_set_texrepeat_ext(i, repeat);
}
bool gpu_get_texrepeat() { return wanted.stages[0].repeat; }

void gpu_set_texrepeat_ext(int stage, bool repeat) {
    if (!valid_stage(stage) || wanted.stages[size_t(stage)].repeat == repeat) return;
    change(wanted.stages[size_t(stage)].repeat, repeat);
    applied.sampler_dirty[size_t(stage)] = true;
}
bool gpu_get_texrepeat_ext(int stage) { return valid_stage(stage) && wanted.stages[size_t(stage)].repeat; }

void gpu_set_tex_mip_enable(int setting) {
    if (setting < mip_off || setting > mip_markedonly || setting == wanted.mip_enable) return;
    change(wanted.mip_enable, setting);
    samplers_dirty();
}
int gpu_get_tex_mip_enable() { return wanted.mip_enable; }

void gpu_set_tex_mip_filter(int filter) {
    for (int i = 0; i < gpu_stage_count; i++) gpu_set_tex_mip_filter_ext(i, filter);
}
int gpu_get_tex_mip_filter() { return wanted.stages[0].mip_filter; }

void gpu_set_tex_mip_filter_ext(int stage, int filter) {
    if (!valid_stage(stage) || filter < tf_point || filter > tf_anisotropic) return;
    if (wanted.stages[size_t(stage)].mip_filter == filter) return;
    change(wanted.stages[size_t(stage)].mip_filter, filter);
    applied.sampler_dirty[size_t(stage)] = true;
}
// An unknown stage reads as 0, which is the same number as tf_point.
int gpu_get_tex_mip_filter_ext(int stage) { return valid_stage(stage) ? wanted.stages[size_t(stage)].mip_filter : 0; }

void gpu_set_tex_mip_bias(double bias) {
    // A bias that is not a number would reach the sampler as garbage.
    if (!std::isfinite(bias) || bias == wanted.mip_bias) return;
    change(wanted.mip_bias, bias);
    samplers_dirty();
}
double gpu_get_tex_mip_bias() { return wanted.mip_bias; }

void texture_set_stage(int stage, unsigned texture) {
    if (valid_stage(stage)) change(wanted.stages[size_t(stage)].texture, texture);
}
unsigned texture_get_stage(int stage) { return valid_stage(stage) ? wanted.stages[size_t(stage)].texture : 0; }

// Without a window nothing is lost: the wanted values stay recorded and the first flush with one
// sends them.
void gpu_state_flush() {
    if (!window_exists()) return;
    apply_all_once();

    if (applied.blend != wanted.blend) {
        if (wanted.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        applied.blend = wanted.blend;
        // Either call sets every draw buffer alike.
        applied.blend_targets = gpu_blend_all_targets;
    }
    if (wanted.blend && applied.blend_targets != wanted.blend_targets) {
        // Only targets whose bit differs get a call. Going from 0xFF to 0x01 disables targets 1 to
        // 7 and leaves target 0 alone.
        for (GLuint i = 0; i < GLuint(gpu_blend_target_count); i++) {
            const unsigned bit = 1u << i;
            if ((applied.blend_targets & bit) == (wanted.blend_targets & bit)) continue;
            if (wanted.blend_targets & bit) glEnablei(GL_BLEND, i);
            else glDisablei(GL_BLEND, i);
        }
        applied.blend_targets = wanted.blend_targets;
    }
    // Skipped while blending is off, so factor changes made meanwhile collapse into one call when
    // it is next on.
    if (wanted.blend && (applied.src != wanted.src || applied.dest != wanted.dest ||
                         applied.src_alpha != wanted.src_alpha || applied.dest_alpha != wanted.dest_alpha)) {
        glBlendFuncSeparate(blend_factor(wanted.src), blend_factor(wanted.dest), blend_factor(wanted.src_alpha),
                            blend_factor(wanted.dest_alpha));
        applied.src = wanted.src;
        applied.dest = wanted.dest;
        applied.src_alpha = wanted.src_alpha;
        applied.dest_alpha = wanted.dest_alpha;
    }

    // GL writes no depth while its test is off, so a write alone runs a test that always passes.
    bool depth = wanted.ztest || wanted.zwrite;
    // Writing with the test off gives GL_ALWAYS with the depth test enabled; turning the test on
    // afterwards then changes only the function.
    GLenum func = !wanted.ztest ? GL_ALWAYS : wanted.zfunc == cmpfunc_less ? GL_LESS : GL_LEQUAL;
    if (applied.depth_enabled != depth) {
        if (depth) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        applied.depth_enabled = depth;
    }
    if (depth && applied.depth_func != func) {
        glDepthFunc(func);
        applied.depth_func = func;
    }
    if (applied.depth_mask != wanted.zwrite) {
        glDepthMask(wanted.zwrite ? GL_TRUE : GL_FALSE);
        applied.depth_mask = wanted.zwrite;
    }

    if (applied.cull != wanted.cull) {
        if (wanted.cull == cull_noculling) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            // Front faces are counter-clockwise for GL, which is clockwise in the image, so
            // dropping the image's counter-clockwise faces means dropping GL's back faces.
            glCullFace(wanted.cull == cull_counterclockwise ? GL_BACK : GL_FRONT);
        }
        applied.cull = wanted.cull;
    }

    bool active_moved = false;
    for (int i = 0; i < gpu_stage_count; i++) {
        // Sampler objects are changed by name and need no active unit, so this is done before the
        // texture comparison that may skip the rest of the loop.
        if (applied.sampler_dirty[size_t(i)]) apply_sampler(i);
        unsigned texture = wanted.stages[size_t(i)].texture;
        // count has to come before the lookup: operator[] would insert a missing name as false,
        // and a surface would then be given mip levels.
        bool needs_levels = texture && wanted.mip_enable != mip_off && mippable.count(texture) &&
                            !mippable[texture];
        // A texture already bound still goes on when it lacks its levels, since give_mip_levels
        // works on the active unit's binding.
        if (applied.textures[size_t(i)] == texture && !needs_levels) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        active_moved = true;
        glBindTexture(GL_TEXTURE_2D, texture ? texture : applied.empty);
        if (needs_levels) give_mip_levels(texture);
        applied.textures[size_t(i)] = texture;
    }
    // Code that binds a texture to work on it does so on unit 0.
    if (active_moved) glActiveTexture(GL_TEXTURE0);
}

// Entries past the eighth are ignored, and units beyond count keep what they held. A texture that
// stage 0 to 7 has just given its levels is not given them again, as both paths share mippable.
void gpu_batch_textures_bind(const unsigned* textures, int count) {
    if (!window_exists() || !applied.known) return;
    bool active_moved = false;
    for (int i = 0; i < count && i < gpu_batch_texture_count; i++) {
        const unsigned texture = textures[i];
        const bool needs_levels = texture && wanted.mip_enable != mip_off && mippable.count(texture) &&
                                  !mippable[texture];
        if (applied.batch_textures[size_t(i)] == texture && !needs_levels) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + gpu_stage_count + i));
        active_moved = true;
        glBindTexture(GL_TEXTURE_2D, texture ? texture : applied.empty);
        if (needs_levels) give_mip_levels(texture);
        applied.batch_textures[size_t(i)] = texture;
    }
    if (active_moved) glActiveTexture(GL_TEXTURE0);
}

namespace {
unsigned long flushes = 0;
}

void gpu_flush() {
    if (!window_exists()) return;
    // Draws still gathered have not reached GL, so glFlush alone would leave them behind.
    draw_batch_flush();
    glFlush();
    flushes++;
}

unsigned long gpu_flush_count() { return flushes; }

void gpu_clear(float red, float green, float blue, float alpha) {
    if (!window_exists()) return;
    draw_batch_flush();
    const float colour[4] = {red, green, blue, alpha};
    // When this takes the clear, nothing is sent to GL from here.
    if (frame_drawing_take_clear(colour)) return;
    frame_drawing_before_draw();
    surface_targets_written();
    surface_target_apply();
    // Needed even though no state is flushed: a clear can be the first GL work in a context, and
    // applied.depth_mask below must match what GL really has.
    apply_all_once();
    // glClear obeys the depth mask, so it is opened for the clear and closed again after; the
    // record stays untouched because GL ends up where it began.
    if (!applied.depth_mask) glDepthMask(GL_TRUE);
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!applied.depth_mask) glDepthMask(GL_FALSE);
}

void gpu_texture_allow_mipmaps(unsigned texture) {
    // Calling this again for the same name resets the flag, so the levels are made anew at the
    // next bind with mip-mapping on.
    if (texture) mippable[texture] = false;
}

void gpu_texture_written(unsigned texture) {
    if (!texture) return;
    // What is gathered may sample it as it is: drawn, or taken into the frame and drawn now.
    draw_batch_flush();
    frame_drawing_texture_changing(texture);
    versions[texture] = ++last_version;
}

unsigned long long gpu_texture_version(unsigned texture) {
    // Looked up with find so that asking about a texture does not add an entry for it.
    const auto it = versions.find(texture);
    return it == versions.end() ? 0 : it->second;
}

void gpu_texture_released(unsigned texture) {
    if (!texture) return;
    // Comes first so that gathered draws sampling the texture are dealt with while it still
    // exists. With the batch out of the way, the stages below can be set to 0 directly, without
    // change.
    gpu_texture_written(texture);
    mippable.erase(texture);
    // GL unbinds a deleted texture itself; the stages must not take it for still bound.
    for (int i = 0; i < gpu_stage_count; i++) {
        if (applied.textures[size_t(i)] == texture) applied.textures[size_t(i)] = 0;
        if (wanted.stages[size_t(i)].texture == texture) wanted.stages[size_t(i)].texture = 0;
    }
    for (unsigned& t : applied.batch_textures)
        if (t == texture) t = 0;
}

void gpu_context_created() {
    // Clearing this one flag is enough for the record: the next flush or clear rebuilds all of it,
    // with new samplers and a new empty texture.
    applied.known = false;
    mippable.clear();
    // Texture names belong to the context that made them, so the stages must not carry them into
    // the new one.
    for (Stage& s : wanted.stages) s.texture = 0;
}
