// The registry of shader programs.
#pragma once
#include <string>

struct ShaderEntry {
    std::string name;
    bool (*compile)() = nullptr;  // true when the program compiled and linked
};

// Adds a program for shader_startup to compile.
void shader_register(const ShaderEntry& entry);
void shader_registry_clear();
// Compiles every registered program; on a failure logs it, tells the user, ends the run and
// gives false.
bool shader_startup();
