// The texture records of the model: every image the model uses, with its file name in the model
// folder, where it was last loaded from, its scale and its save id; and the operations that add
// images to the model, load, reload and copy them, and find or make the record for a texture
// name read from a model file.
#pragma once
#include <cstdint>
#include <string>

#include "model/save_ids.h"
#include "runtime/files.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "util/vectors.h"

struct Texture : Record {
    static constexpr int object_index = obj_texture;

    std::string filename;  // the image's file name in the model folder
    std::string filepath;  // the full path it was last loaded from; "" when never loaded from a file
    int sprite = noone;  // the image, owned by the record
    point2D size{};  // the image's width and height when it was loaded
    double scale = 1;  // the texture's size in texture pixels is the image width divided by it
    SaveId save_id{this};
    bool copied = false;  // new_tex copied the image into the model folder under a new name
    bool replaced = false;  // new_tex reused this record for a new image of the same name
    bool loaded = false;  // loaded by the texture-adding action that runs now
    // The image stands in for a file that is missing or does not decode; it is no user's work and
    // is never written over a file.
    bool placeholder = false;
    // When the file at filepath was modified as last seen here (loaded or written by us); -1
    // when unknown. A save leaves a file changed since then alone: it is someone's newer work.
    std::int64_t file_time = -1;
    // Another's file in the image's place in a folder saved into, which the user chose to keep:
    // later saves there keep it without asking again.
    std::string others_kept;
    // The version of the file at filepath that a reload found unreadable and told the user of;
    // the reload at every return of the focus tells of each version once.
    FileStamp unreadable_told;
};

// The folder tex_load and model_load_texture read images from when given only a file name; no
// trailing separator.
extern std::string load_folder;

void texture_event_create(Record& r);
// Frees the image; files on disk are never touched.
void texture_event_destroy(Record& r);

// Adds the image file to the model and returns its record, without loading the image. A name
// another record holds asks "questionreplace": yes reuses that record (replaced), no copies the
// file into the model folder under a name free among its files and the records (copied).
int new_tex(const std::string& file);
// The texture record whose file name is name; noone when none has it.
int texture_named(const std::string& name);
// The target path, or the first "base n.ext" from n = 2 that neither a file in its folder nor a
// record holds: two records of one name would write one file at the next save.
std::string texture_target_free(const std::string& target);
// Loads the record's image, square, from the file, or from its name's path inside load_folder.
void tex_load(Texture& tex);
void tex_load(Texture& tex, const std::string& file);
// The same with the image already decoded from file (the texture takes the sprite).
void tex_load(Texture& tex, const std::string& file, int sprite, bool placeholder);
// The image file the user picks; "" when cancelled or when it does not exist.
std::string tex_load_browse();
// Copies the file name, path, size and scale into target; the image, save id and flags stay.
void tex_copy(const Texture& tex, Texture& target);
// What a reload did.
enum class TextureReload {
    kept,  // no path, or the file is gone: the image stays
    reloaded,  // the new image has the old size
    resized,  // the new image has another size: size follows, and the model counts as changed
    unreadable,  // the file no longer decodes: the image stays
};
// Loads the image again from filepath; a record without a path, or whose file is gone or no
// longer decodes, keeps its image. The shapes' texture sizes follow only when the tree is next
// recomputed.
TextureReload tex_refresh(int tex);
// Clears loaded on every record.
void model_reset_loaded();
// Where a texture name leads inside the model folder: the name with "\" read as "/", when every
// segment of it is a plain name (not empty, ".", ".."; no leading "/" or drive). "" for any other
// name: it would reach outside the folder.
std::string texture_name_path(const std::string& name);
// The record of the texture name read from a model file, made and loaded from the name's path
// inside load_folder when no record has the name; the record keeps the name as it was read. A
// missing or undecodable file gives a copy of the default shape image (a placeholder, filepath
// ""). noone for an extension other than .png, .jpg or .jpeg (any letter case, or none), and for
// a name that texture_name_path refuses (logged).
int model_load_texture(const std::string& name);
// Whether model_load_texture takes the name: texture_name_path leads somewhere and the extension
// is one of those it reads.
bool model_texture_name_accepted(const std::string& name);
