/*
 * Keeps the model's texture records, the sprites they own and the image files behind them in step.
 * Adding an image takes two calls: new_tex picks or makes the record and sets load_folder, then
 * tex_load reads the image from there. Names read from a model file go through model_load_texture
 * instead, which does both at once and falls back to a placeholder. Loads and reloads end in
 * set_image, so the model revision and the file's time move together with the sprite.
 */
#include "model/texture_record.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "bridge/file_dialogs.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "bridge/texts.h"
#include "model/default_texture.h"
#include "model/model_edits.h"
#include "model/model_revision.h"
#include "model/textures.h"
#include "runtime/files.h"
#include "runtime/sprites.h"
#include "runtime/text.h"
#include "settings/model_state.h"
#include "util/filenames.h"

std::string load_folder;

// The comparison is exact, letter case and slashes included; if several records share a name, the
// first one listed is returned.
int texture_named(const std::string& name) {
    for (int id : instance_ids(obj_texture))
        if (const Texture* tex = rec<Texture>(id); tex && tex->filename == name) return id;
    return noone;
}

std::string texture_target_free(const std::string& target) {
    const std::string base = filename_new_ext(target, "");
    // Whatever the base leaves over is the extension, dot included, so "stone.png" is followed by
    // "stone 2.png" and then "stone 3.png".
    const std::string extension = target.substr(base.size());
    std::string candidate = target;
    for (int n = 2; file_exists_lib(candidate) || texture_named(filename_name(candidate)) != noone; ++n)
        candidate = base + " " + std::to_string(n) + extension;
    return candidate;
}

namespace {

// The folder part of a path, without its trailing separator.
std::string folder_of(const std::string& path) {
    std::string folder = filename_path(path);
    // A bare file name has no folder part, and pop_back on an empty string is undefined.
    if (!folder.empty()) folder.pop_back();
    return folder;
}

// The image, and the time of the file it came from as seen now.
void set_image(Texture& tex, int sprite, bool placeholder) {
    model_revision_bump();
    tex.sprite = sprite;
    tex.placeholder = placeholder;
    // The time is read through filepath, so callers must set the path before they call this.
    tex.file_time = tex.filepath.empty() ? -1 : file_modified_time(tex.filepath);
}

point2D image_size(int sprite) { return point2D(sprite_get_width(sprite), sprite_get_height(sprite)); }

}  // namespace

void texture_event_create(Record& r) {
    auto& tex = static_cast<Texture&>(r);
    tex.copied = false;
    tex.replaced = false;
    tex.loaded = false;
    tex.filepath = "";
    tex.filename = "";
    tex.sprite = noone;
    tex.placeholder = false;
    tex.scale = 1;
    tex.save_id = "";
    tex.save_id = save_id_create();
}

void texture_event_destroy(Record& r) {
    auto& tex = static_cast<Texture&>(r);
    model_revision_bump();
    // A record that new_tex made and nothing has loaded yet has no sprite to delete.
    if (tex.sprite != noone) sprite_delete(tex.sprite);
    tex.sprite = noone;
}

int new_tex(const std::string& file) {
    const std::string name = filename_name(file);
    const std::string model_folder = app_model() ? app_model()->model_folder : std::string();
    std::string target = model_folder + "/" + name;
    int reuse = texture_named(name);
    bool replaced = false, copied = false;
    if (reuse != noone) {
        if (question(text_get("questionreplace"))) {
            replaced = true;
        } else {
            // Dropping the found record makes the lookup below fail, so the copy gets a record of
            // its own and the old one stays untouched.
            reuse = noone;
            target = texture_target_free(target);
            copied = true;
            file_copy_lib(file, target);
        }
    }
    Texture* tex = rec<Texture>(reuse);
    if (!tex) {
        tex = instance_new<Texture>();
        tex->copied = copied;
    }
    tex->filename = filename_name(target);
    tex->replaced = replaced;
    // The next tex_load joins this folder with the record's file name. A copy exists under its new
    // name only in the model folder, while any other image is still read from where the user
    // picked it.
    load_folder = copied ? model_folder : folder_of(file);
    log("Added texture");
    log("filename", tex->filename);
    return tex->id;
}

void tex_load(Texture& tex) {
    const std::string inside = texture_name_path(tex.filename);
    tex_load(tex, load_folder + "/" + (inside.empty() ? tex.filename : inside));
}

void tex_load(Texture& tex, const std::string& file) {
    if (tex.sprite != noone) texture_free(tex.sprite);
    // Cleared so that the overload called below does not free the same sprite again.
    tex.sprite = noone;
    bool placeholder = true;
    const int sprite = texture_create_square(file, &placeholder);
    tex_load(tex, file, sprite, placeholder);
}

void tex_load(Texture& tex, const std::string& file, int sprite, bool placeholder) {
    // A caller may hand back the sprite the record already holds; freeing it would leave the
    // record with a dead image.
    if (tex.sprite != noone && tex.sprite != sprite) texture_free(tex.sprite);
    tex.sprite = noone;
    tex.filepath = file;
    set_image(tex, sprite, placeholder);
    tex.size = image_size(sprite);
}

std::string tex_load_browse() {
    std::string file = file_dialog_open_image();
    return file_exists_lib(file) ? file : "";
}

void tex_copy(const Texture& tex, Texture& target) {
    model_revision_bump();
    target.filename = tex.filename;
    target.filepath = tex.filepath;
    target.size = tex.size;
    target.scale = tex.scale;
}

TextureReload tex_refresh(int id) {
    Texture* tex = rec<Texture>(id);
    if (!tex || tex->filepath.empty() || !file_exists_lib(tex->filepath)) return TextureReload::kept;
    bool placeholder = true;
    // The new image is decoded before the old one is touched, so every early return leaves the
    // record as it was, file time included.
    const int sprite = texture_create_square(tex->filepath, &placeholder);
    // A file caught half written, or broken since, is no better than a missing one.
    if (placeholder) {
        texture_free(sprite);
        return TextureReload::unreadable;
    }
    if (tex->sprite != noone) sprite_delete(tex->sprite);
    set_image(*tex, sprite, false);
    const point2D size = image_size(sprite);
    // With an equal size nothing a save would write has changed, so the model is not marked. An
    // image going from 64 by 64 to 128 by 128 passes on to the lines below.
    if (size == tex->size) return TextureReload::reloaded;
    // A save writes the texture's size from its image: the model file no longer says it.
    tex->size = size;
    if (app_model()) model_mark_changed();
    return TextureReload::resized;
}

void model_reset_loaded() {
    with_all<Texture>([](Texture& tex) { tex.loaded = false; });
}

std::string texture_name_path(const std::string& name) {
    // A drive ("C:") makes the name absolute where the companion program reads it.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return "";
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::size_t start = 0;
    // Checks one segment per turn. "skins\cow.png" passes as "skins/cow.png", while "/cow.png",
    // "skins//cow.png", "skins/" and "../cow.png" each meet a refused segment. An empty name fails
    // at once, its only segment being empty.
    while (true) {
        // With no slash left, find returns npos, which min turns into the end of the path, so the
        // last segment is checked as well.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return "";
        if (end == path.size()) return path;
        start = end + 1;
    }
}

bool model_texture_name_accepted(const std::string& name) {
    const std::string extension = string_lower(filename_ext(name));
    return !texture_name_path(name).empty() &&
           (extension.empty() || extension == ".png" || extension == ".jpg" || extension == ".jpeg");
}

int model_load_texture(const std::string& name) {
    const std::string inside = texture_name_path(name);
    if (inside.empty()) {
        log("Texture name refused", name);
        return noone;
    }
    // Unsafe paths were logged and returned above, so only a wrong extension is turned away here,
    // without a log line.
    if (!model_texture_name_accepted(name)) return noone;
    if (int found = texture_named(name); found != noone) return found;

    Texture* tex = instance_new<Texture>();
    if (!tex) return noone;
    tex->filename = name;
    const std::string path = load_folder + "/" + inside;
    // Starts as true so that a missing file, which is never decoded, takes the same branch as an
    // undecodable one.
    bool placeholder = true;
    int sprite = noone;
    if (file_exists_lib(path)) sprite = texture_create_square(path, &placeholder);
    if (placeholder) {
        texture_free(sprite);
        // A duplicate, because the record owns its sprite and texture_event_destroy deletes it;
        // the shared default must outlive that.
        sprite = sprite_duplicate(default_texture());
    } else {
        // Set only for a real image: a placeholder keeps an empty path, so set_image stores -1 as
        // its time and tex_refresh leaves it alone.
        tex->filepath = path;
    }
    set_image(*tex, sprite, placeholder);
    tex->size = image_size(sprite);
    return tex->id;
}
