/*
 * Holds the shader programs in one list, in registration order, and compiles them at startup, so a
 * program registered after shader_startup has run is not compiled by it.
 */
#include "render/shaders.h"

#include <vector>

#include "app/log.h"
#include "runtime/dialogs.h"
#include "runtime/frame_loop.h"

namespace {
std::vector<ShaderEntry>& registry() {
    static std::vector<ShaderEntry> entries;
    return entries;
}
}  // namespace

void shader_register(const ShaderEntry& entry) { registry().push_back(entry); }
void shader_registry_clear() { registry().clear(); }

bool shader_startup() {
    bool ok = true;
    // A failure doesn't stop the loop, and an entry without a compile function counts as one.
    for (const ShaderEntry& s : registry())
        if (!s.compile || !s.compile()) ok = false;
    if (ok) return true;
    log("Shader compilation failed, try updating your graphics drivers.");
    show_message("Some shaders failed to compile.\nCheck that your graphics drivers are up-to-date and restart Kelvora.");
    game_end();
    return false;
}
