// The system clipboard's text, through SDL; it needs the window.
#pragma once
#include <string>

// The clipboard's text; "" when it holds none, when there is no window or when reading fails.
std::string clipboard_get_text();
// Puts the text on the clipboard; nothing without a window.
void clipboard_set_text(const std::string& text);
