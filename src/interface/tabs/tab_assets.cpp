#include "interface/tabs/tab_assets_elements.h"
#include "interface/tabs/tab_assets_model_properties.h"
#include "interface/tabs/tab_assets_textures.h"
#include "interface/tabs/tab_bodies.h"

namespace {

Value run_tab_assets_model_properties(const ScriptArgs&) {
    tab_assets_model_properties();
    return {};
}
Value run_tab_assets_elements(const ScriptArgs&) {
    tab_assets_elements();
    return {};
}
Value run_tab_assets_textures(const ScriptArgs&) {
    tab_assets_textures();
    return {};
}

}  // namespace

constinit const ScriptRef script_tab_assets_model_properties{"tab_assets_model_properties", &run_tab_assets_model_properties};
constinit const ScriptRef script_tab_assets_elements{"tab_assets_elements", &run_tab_assets_elements};
constinit const ScriptRef script_tab_assets_textures{"tab_assets_textures", &run_tab_assets_textures};
