/*
 * Creates the shared lists and maps once at start and fills them. Each container is made before
 * the call that loads into it.
 */
#include "app/startup_lists.h"

#include "bridge/texts.h"
#include "interface/language.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "settings/scenery.h"
#include "settings/settings_file.h"

int el_type_name_list = -1;

void app_startup_lists() {
    el_type_name_list = ds_list_create();
    for (const char* name : {"part", "block", "plane", "plane (3D)"}) ds_list_add(el_type_name_list, name);

    language_english_map = ds_map_create();
    language_map = ds_map_create();
    language_load(language_folder() + language_english_filename, language_english_map);
    // Copied after the load, so language_map starts with every English text.
    ds_map_copy(language_map, language_english_map);

    scenery_list = ds_list_create();
    preview_scenery_load();

    beta_testers_list = ds_list_create();
    for (const char* name : about_supporters) ds_list_add(beta_testers_list, name);
}
