// The titles the tab strips show.
#pragma once
#include <string>

// The tab's title in the current language: the assets, preview, recent-models and settings tabs
// by name, the element editor by the edited element's name (or "New part" / "New shape" while it
// has none, "???" with no edited element); the empty text for any other tab.
const std::string& tab_get_title(int tab);
