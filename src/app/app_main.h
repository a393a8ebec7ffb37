#pragma once
#include <string>

// Registers the record types and runs the program until its window closes.
int app_main(const std::string& program_path);
// The frame handlers of the application record, for the frame loop and for tests.
struct AppHandlers;
const AppHandlers& app_handlers();
