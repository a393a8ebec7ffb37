/*
 * Binds the three category bodies of the assets tab to named script references, wrapping each with
 * script_of because the bodies take no script arguments and return no Value.
 */
#include "interface/tabs/tab_assets_elements.h"
#include "interface/tabs/tab_assets_model_properties.h"
#include "interface/tabs/tab_assets_textures.h"
#include "interface/tabs/tab_bodies.h"

constinit const ScriptRef script_tab_assets_model_properties{"tab_assets_model_properties",
                                                             &script_of<tab_assets_model_properties>};
constinit const ScriptRef script_tab_assets_elements{"tab_assets_elements", &script_of<tab_assets_elements>};
constinit const ScriptRef script_tab_assets_textures{"tab_assets_textures", &script_of<tab_assets_textures>};
