/*
 * Turns a tab id into its display text by comparing it with the ids in InterfaceState, which are
 * run-time values.
 */
#include "interface/tabs/tab_title.h"

#include "bridge/texts.h"
#include "interface/interface_state.h"
#include "model/element_record.h"
#include "model/selection.h"

const std::string& tab_get_title(int tab) {
    static const std::string none, unknown = "???";
    const InterfaceState& ui = *app_interface();
    // Tested first, so that a tab field which itself holds noone cannot match.
    if (tab == noone) return none;
    if (tab == ui.assets) return text_get("tabassets");
    if (tab == ui.preview) return text_get("tabpreview");
    if (tab == ui.recent_models) return text_get("tabrecentmodels");
    if (tab == ui.settings) return text_get("tabsettings");
    if (tab == ui.element_editor) {
        const ModelElement* el = rec<ModelElement>(el_edit);
        if (!el) return unknown;
        // This hands out a reference to the record's own string, so a caller that keeps the title
        // must copy it.
        if (!el->name.empty()) return el->name;
        return text_get(el->is_part() ? "assetsnewpart" : "assetsnewshape");
    }
    return unknown;
}
