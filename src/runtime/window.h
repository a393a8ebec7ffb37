// The program's window and its OpenGL 3.3 context.
#pragma once
#include <string>

// Makes the SDL window (hidden until the first frame) with an OpenGL 3.3 core context.
bool window_startup(const std::string& caption);
void window_shutdown();
// The native SDL_Window pointer, handed to Data/window.so.
void* window_handle();
bool window_exists();
void window_set_caption(const std::string& caption);
std::string window_get_caption();
int window_get_width();
int window_get_height();
void window_set_min_size(int width, int height);
bool window_has_focus();
// Swaps the drawn frame to the screen.
void window_swap();
