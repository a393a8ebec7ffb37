#include "ui/lists/context_menu.h"

bool context_menu_area(double, double, double, double, std::string_view, const Value&, int, int, const Value&) {
    return false;
}
