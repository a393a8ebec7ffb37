#pragma once

// Sets the renderer's default state.
void render_startup();
