// The application record as the element model's tests and the fuzz targets start from: every
// record type registered, the record made without the start-up chain, the render list, a seeded
// generator and an empty model under the root.
#pragma once
#include "app/app.h"
#include "app/record_types.h"
#include "model/model_reset.h"
#include "render/render.h"
#include "runtime/random.h"

// The application record made as the program makes it, without its start-up chain; it becomes
// app.
inline App* app_record_without_startup() {
    record_types_register();
    RecordType root_type = record_type_get(obj_app);
    root_type.on_create = nullptr;
    record_type_set(obj_app, root_type);
    app = rec<App>(instance_create(obj_app));
    return app;
}

// An empty model, as model_reset leaves it once a frame has ended the popups' hide that the
// reset starts: no frame runs here, and until it ends every mouse box stays blocked.
inline void model_reset_at_rest() {
    model_reset();
    app->popup_ani_type.clear();
}

inline void app_record_startup() {
    app_record_without_startup();
    render_startup();
    random_set_seed(20240611);
    model_root_startup();
    model_reset_at_rest();
}
