/*
 * Tries out the storage the program depends on by sending one small image through both folders.
 * The image is saved to the save folder, copied to Data/, loaded from both places and finally
 * deleted. Each stage relies on the files left by the one before, so the order is fixed and the
 * first failure ends the check.
 */
#include "app/storage_self_test.h"

#include <string>

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "model/textures.h"
#include "runtime/files.h"
#include "runtime/surfaces.h"

namespace {

// Returns false so that a caller can log, show the error and leave in one statement.
bool fail(const char* title) {
    log(title);
    access_error();
    return false;
}

// The sign test comes first, so a negative id is never asked for its size.
bool is_test_size(int texture) { return texture >= 0 && texture_width(texture) == 32 && texture_height(texture) == 32; }

}  // namespace

bool file_lib_startup() {
    log("working_directory", working_directory);
    if (!directory_exists_lib(working_directory)) return fail("directory broken");

    int surface = surface_create(32, 32);
    const std::string file_directory_file = game_save_id + window_name("tmp.png");
    const std::string data_directory_file = working_directory + "Data/" + window_name("tmp.png");

    log("Trying to save files");
    // A tmp.png left by an earlier run must not pass for the one written now.
    file_delete_lib(file_directory_file);
    file_delete_lib(data_directory_file);
    surface_save(surface, file_directory_file);
    file_copy_lib(file_directory_file, data_directory_file);
    surface_free(surface);

    // Success is judged by whether the files exist, not by what the save and copy calls return.
    if (!file_exists_lib(file_directory_file)) return fail("Couldn't save to file_directory");
    if (!file_exists_lib(data_directory_file)) return fail("Couldn't save to data_directory");
    log("surface_save OK");

    int file_directory_texture = texture_create(file_directory_file);
    int data_directory_texture = texture_create(data_directory_file);
    // Sizes are read before the textures are freed, and failures reported after, so no early
    // return skips the freeing.
    bool file_directory_loaded = is_test_size(file_directory_texture);
    bool data_directory_loaded = is_test_size(data_directory_texture);
    // Not used again.
    texture_free(file_directory_texture);
    texture_free(data_directory_texture);
    if (!file_directory_loaded) return fail("Couldn't load texture from file_directory");
    if (!data_directory_loaded) return fail("Couldn't load texture from data_directory");
    log("texture_create OK");

    file_delete_lib(file_directory_file);
    file_delete_lib(data_directory_file);
    if (file_exists_lib(file_directory_file)) return fail("Couldn't delete from file_directory");
    if (file_exists_lib(data_directory_file)) return fail("Couldn't delete from data_directory");
    log("file_delete_lib OK");
    return true;
}
