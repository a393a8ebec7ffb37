// The second half of the UV editor's frame: the face nets of the shapes on the shown image, the
// edited shape's net with its face names, its handles, the new-area tool and the drags.
#pragma once

// What the first half worked out this frame: the editor's box (whole pixels), the texture
// scale of the shown image and where the image's top-left corner lies on screen.
struct UvEditorFrame {
    double x = 0, y = 0, width = 0, height = 0;
    double tex_scale = 1;
    double tex_screen_x = 0, tex_screen_y = 0;
};

// A shape's net in screen pixels: the front face's top-left corner at (u, v) and the size
// (sx, sy, sz), any of them negative; a block has six faces, a plane only the front.
struct UvNet {
    double u = 0, v = 0, sx = 0, sy = 0, sz = 0;
    bool block = false;
};
// One face of a net and the language key of its name.
struct UvFace {
    double x, y, w, h;
    const char* key;
};
// The faces of the net in drawing order (front, right of the front, back, left of the front,
// top, bottom); a mirrored texture swaps the names of the two side faces. How many there are.
int uv_editor_faces(const UvNet& n, bool mirror, UvFace (&out)[6]);

// Draws the nets and handles over the image and runs the handles, the new-area tool and the
// drags; decides uv_editor_mouseon and the pointer for the frame.
void uv_editor_nets_draw(const UvEditorFrame& f);
