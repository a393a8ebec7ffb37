#include "app/app_main.h"

#include "app/app.h"
#include "app/app_events.h"
#include "app/frame_changes.h"
#include "app/record_types.h"
#include "runtime/frame_loop.h"

const AppHandlers& app_handlers() {
    static const AppHandlers handlers{
        [] { instance_create(obj_app); },
        app_event_step,
        app_event_async,
        app_event_draw,
        app_event_game_end,
        app_frame_changed,
    };
    return handlers;
}

int app_main(const std::string& program_path) {
    record_types_register();
    // Before the host can show its first message.
    app_hooks_install();
    return run_program(program_path, app_handlers());
}
