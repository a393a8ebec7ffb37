#include "app/app_main.h"

#include "app/app.h"
#include "app/app_events.h"
#include "app/frame_changes.h"
#include "app/record_types.h"
#include "interface/startup_images.h"
#include "ui/widgets/interface_images.h"
#include "runtime/data_images.h"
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
    // The start screen's pictures are painted while the window opens; the logo and the icons
    // come from fonts and are made on the first frame.
    data_image_prepare({{image_header_left, startup_image_frames},
                        {image_header_right, startup_image_frames},
                        {image_arrow_dropdown, interface_image_frames},
                        {image_startup_empty, startup_image_frames}});
    const int code = run_program(program_path, app_handlers());
    data_image_prepare({});  // the worker is done before anything it uses goes
    return code;
}
