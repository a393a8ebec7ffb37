#pragma once

// Every part of the model once, in drawing order (increasing depth); -1 until start-up makes it.
extern int render_list;

// Sets the renderer's default state.
void render_startup();
