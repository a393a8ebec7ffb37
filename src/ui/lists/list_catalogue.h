// The catalogue of named menus: list_init builds the rows of a drop-down, the start screen's
// button menu or a context menu level by the menu's name, from the state of the moment.
#pragma once
#include <string_view>

// A new list (it becomes list_edit) holding the rows of the menu called name, exactly as
// written; a name the catalogue lacks gives an empty list. Texts are translated now, disabled
// rows are decided now, the width is measured and the first row never has a divider. The
// caller owns the list and destroys it with list_destroy when its menu closes.
int list_init(std::string_view name);
