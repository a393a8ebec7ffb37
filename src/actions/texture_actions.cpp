#include "actions/texture_actions.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "actions/action_hooks.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "history/history.h"
#include "history/history_save.h"
#include "model/element_record.h"
#include "model/history_state.h"
#include "model/model_edits.h"
#include "model/model_files.h"
#include "model/model_root.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "runtime/files.h"
#include "settings/model_state.h"
#include "ui/lists/list.h"
#include "ui/panels/snackbar.h"
#include "view/icons.h"

namespace {

constexpr double unreadable_notice_seconds = 8;

Value run_add(const ScriptArgs& a) {
    action_texture_add(a[0].is_text() ? a[0].str() : std::string());
    return {};
}
Value run_select(const ScriptArgs&) {
    // The row also passes its texture; listitem_value names the same one.
    const Value t = listitem_value;
    action_texture_select(t.is_number() ? t.id() : noone);
    return {};
}
Value run_set_main(const ScriptArgs& a) {
    action_texture_set_main(a.count > 0 && a[0].is_number() ? a[0].id() : noone);
    return {};
}

constinit const ScriptRef texture_scripts[] = {
    {"action_texture_add", &run_add},
    {"action_texture_remove", &script_of<action_texture_remove>},
    {"action_texture_select", &run_select},
    {"action_texture_set_main", &run_set_main},
    {"action_texture_refresh", &script_of<action_texture_refresh>},
    {"action_texture_replace", &script_of<action_texture_replace>},
};

bool undoing() { return app_history()->history_undo; }
bool redoing() { return app_history()->history_redo; }

Texture* texture_by_save_id(const std::string& id) { return id.empty() ? nullptr : rec<Texture>(save_id_find(id)); }

// The texture the context menu was opened on; null for anything else.
Texture* context_texture() {
    const Value& v = app_window()->context_menu_value;
    return v.is_number() ? rec<Texture>(v.id()) : nullptr;
}

// Recomputes the tree. A shape whose texture in use changed, or is one of resized, is flagged
// for a new vertex buffer: its texture coordinates follow the texture's size.
void update_tree(std::span<const int> resized) {
    std::vector<std::pair<int, int>> before;
    with_all<ModelElement>([&](ModelElement& el) {
        if (!el.is_part()) before.emplace_back(el.id, el.res);
    });
    el_update_part(app_root()->id);
    for (const auto& [id, res] : before) {
        ModelElement* el = element_get(id);
        if (el && (el->res != res || std::find(resized.begin(), resized.end(), el->res) != resized.end()))
            el->update_vbuffer = true;
    }
}

void update_tree(int tex = noone) {
    if (tex == noone) update_tree(std::span<const int>());
    else update_tree(std::span<const int>(&tex, 1));
}

// Every element that has the texture as its own goes back to inheriting; then it goes.
void destroy_texture(Texture& tex) {
    const double id = tex.id;
    with_all<ModelElement>([&](ModelElement& el) {
        if (el.value[TEXTURE] == id) el.value[TEXTURE] = noone;
    });
    instance_destroy(tex.id);
}

// The copy of the image the add made in the model folder, as it is on disk now.
void remember_copy(History& h, const Texture& tex) {
    h.tex_copy_path.clear();
    h.tex_copy_stamp = {};
    if (!tex.copied) return;
    h.tex_copy_path = tex.filepath;
    h.tex_copy_stamp = file_stamp(tex.filepath);
}

// Deletes the copy the add made, only while the texture still shows it and the file is the one
// the add wrote: a save or another program that wrote the file since made it someone's work.
void delete_copy(const History& h, const Texture& tex) {
    if (!tex.copied || h.tex_copy_path.empty() || !same_path(tex.filepath, h.tex_copy_path)) return;
    if (!h.tex_copy_stamp.valid() || file_stamp(h.tex_copy_path) != h.tex_copy_stamp) {
        log("Texture copy kept, it changed since it was made", h.tex_copy_path);
        return;
    }
    file_delete_lib(h.tex_copy_path);
}

void list_update() { actions_textures_list_update(); }

// Tells the user that the image file gave no image: too large to draw, or unreadable. kept: the
// texture keeps its own image, else it shows the placeholder.
void image_refused_tell(const std::string& file, bool kept) {
    if (!texture_file_too_large(file)) {
        new_snackbar(icon_warning, "snackbartextureunreadable",
                     kept ? "snackbartexturekeptdesc" : "snackbartextureunreadabledesc", snackbar_variant_warning,
                     unreadable_notice_seconds);
        return;
    }
    const int id = new_snackbar(
        icon_warning, text_get("snackbartexturetoolarge"),
        text_get(kept ? "snackbartexturetoolargekeptdesc" : "snackbartexturetoolargedesc", double(texture_side_max())),
        snackbar_variant_warning, unreadable_notice_seconds);
    if (Snackbar* s = rec<Snackbar>(id)) s->literal = true;
}

// A missing or broken image file leaves the texture with the placeholder image; the texture is
// still added or replaced, and the user is told.
// file "" loads from load_folder.
void load_image(Texture& tex, const std::string& file = {}) {
    if (file.empty()) tex_load(tex);
    else tex_load(tex, file);
    if (!tex.placeholder) return;
    log("Texture image could not be read", tex.filepath);
    image_refused_tell(tex.filepath, false);
    tex.unreadable_told = file_stamp(tex.filepath);
}

void preview_update_if_selected(const Texture& tex) {
    if (tex.id == res_edit) actions_texture_preview_update(true);
}

}  // namespace

const ScriptRef& script_action_texture_add = texture_scripts[0];
const ScriptRef& script_action_texture_remove = texture_scripts[1];
const ScriptRef& script_action_texture_select = texture_scripts[2];
const ScriptRef& script_action_texture_set_main = texture_scripts[3];

std::span<const ScriptRef> texture_action_scripts() { return texture_scripts; }

void action_texture_add(const std::string& file) {
    int reloaded = noone;
    if (undoing()) {
        const History& h = history_replay_entry();
        if (Texture* tex = texture_by_save_id(h.tex_save_id)) {
            delete_copy(h, *tex);
            destroy_texture(*tex);
        }
    } else if (redoing()) {
        History* h = rec<History>(history_data);
        // An add that reused a texture made nothing that redo could make again.
        if (h && !h->filename.empty() && records_fit(1)) {
            Texture* tex = rec<Texture>(new_tex(h->filename));
            if (tex) {
                load_image(*tex);
                // Only a record the redo made takes the add's save id; a reused one keeps its own.
                if (tex->replaced) {
                    reloaded = tex->id;
                } else {
                    tex->save_id = h->tex_save_id;
                    remember_copy(*h, *tex);
                }
            }
        }
    } else {
        if (file.empty() || !records_fit(2)) return;
        History& h = history_set(script_action_texture_add);
        h.filename.clear();
        h.tex_save_id.clear();
        Texture* tex = rec<Texture>(new_tex(file));
        if (tex) {
            load_image(*tex);
            if (tex->replaced) {
                reloaded = tex->id;
            } else {
                h.filename = file;
                h.tex_save_id = tex->save_id;
                remember_copy(h, *tex);
            }
        }
    }
    // A reused texture has a new image, perhaps of another size.
    update_tree(reloaded);
    list_update();
}

void action_texture_remove() {
    if (undoing()) {
        if (const HistorySave* copy = rec<HistorySave>(history_replay_entry().save_tex)) history_restore_tex(*copy);
    } else if (redoing()) {
        const HistorySave* copy = rec<HistorySave>(history_replay_entry().save_tex);
        if (Texture* tex = copy ? texture_by_save_id(copy->save_id) : nullptr) destroy_texture(*tex);
    } else {
        Texture* tex = context_texture();
        if (!tex || tex->id == app_root()->res) {
            log("Texture not removed, it is the main texture or none");
            return;
        }
        if (!records_fit(2)) return;
        History& h = history_set(script_action_texture_remove);
        h.save_tex = history_save_tex(h, *tex);
        destroy_texture(*tex);
    }
    update_tree();
    list_update();
    res_edit = noone;
}

void action_texture_select(int tex) {
    if (undoing() || redoing()) {
        const History& h = history_replay_entry();
        const auto& values = undoing() ? h.save_var_old_value : h.save_var_new_value;
        res_edit = values.empty() ? noone : save_id_find(values[0]);
        return;
    }
    if (tex != noone && !rec<Texture>(tex)) return;
    History& h = history_save_var_start(script_action_texture_select, true);
    const bool same = tex == res_edit;
    // The selection before this click, also when the entry is reused.
    h.save_var_old_value.assign(1, Value(save_id_get(res_edit)));
    h.save_var_new_value.assign(1, same ? Value(noone) : Value(save_id_get(tex)));
    res_edit = same ? noone : tex;
}

void action_texture_set_main(int tex) {
    ModelRoot& root = *app_root();
    if (undoing() || redoing()) {
        const History& h = history_replay_entry();
        const auto& values = undoing() ? h.save_var_old_value : h.save_var_new_value;
        if (!values.empty()) root.res = save_id_find(values[0]);
    } else {
        const Texture* t = tex != noone ? rec<Texture>(tex) : context_texture();
        if (!t) return;
        History& h = history_save_var_start(script_action_texture_set_main, true);
        history_save_var(h, root.id, save_id_get(root.res), save_id_get(t->id));
        root.res = t->id;
    }
    update_tree(root.res);
    list_update();
}

void action_texture_refresh() {
    Texture* tex = context_texture();
    if (!tex) return;
    textures_reload(tex->id, false);
    list_update();
    preview_update_if_selected(*tex);
}

void textures_reload(int only, bool once_per_file) {
    std::vector<int> resized;
    auto reload = [&](Texture& tex) {
        const TextureReload done = tex_refresh(tex.id);
        if (done == TextureReload::resized) resized.push_back(tex.id);
        if (done != TextureReload::unreadable) {
            tex.unreadable_told = {};
            return;
        }
        const FileStamp stamp = file_stamp(tex.filepath);
        if (once_per_file && stamp.valid() && stamp == tex.unreadable_told) return;
        tex.unreadable_told = stamp;
        log("Texture image could not be read, the texture keeps its own", tex.filepath);
        image_refused_tell(tex.filepath, true);
    };
    if (only == noone) with_all<Texture>(reload);
    else if (Texture* tex = rec<Texture>(only)) reload(*tex);
    if (!resized.empty()) update_tree(resized);
}

void action_texture_replace() {
    Texture* tex = context_texture();
    if (!tex) return;
    const std::string file = tex_load_browse();
    if (file.empty()) return;
    // An image that cannot be read leaves the texture as it was: a replace cannot be undone, and
    // its own image is not given up for a placeholder.
    bool placeholder = true;
    const int sprite = texture_create_square(file, &placeholder);
    if (placeholder) {
        texture_free(sprite);
        log("Texture image could not be read, the texture keeps its own", file);
        image_refused_tell(file, true);
        return;
    }
    const std::string model_folder = app_model()->model_folder;
    const std::string name = filename_name(file);
    const int other = texture_named(name);
    std::string source = file;
    if (other != noone && other != tex->id) {
        // Two textures of one file name would write one file at the next save: this one takes
        // a free name, its image copied there.
        const std::string target = texture_target_free(model_folder + "/" + name);
        file_copy_lib(file, target);
        log("Copied texture", target);
        tex->filename = filename_name(target);
        // Without the copy the save writes the image under its new name.
        if (file_exists_lib(target)) {
            load_folder = model_folder;
            source = target;
        }
    } else {
        tex->filename = name;
        load_folder = filename_dir(file);
    }
    tex_load(*tex, source, sprite, false);
    save_folder = model_folder;
    // The model file names the new image and the next save writes it: closing before then must
    // ask, or the replacement is lost with no word.
    model_mark_changed();
    update_tree(tex->id);
    list_update();
    preview_update_if_selected(*tex);
}
