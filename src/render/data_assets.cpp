#include "render/data_assets.h"

#include "render/default_texture.h"

void render_data_images_startup() {
    static bool done = false;
    if (done) return;
    data_image_register(sprite_default_shape, default_texture);
    done = true;
}

int data_sprite(int index) {
    render_data_images_startup();
    return data_image(index);
}
