/*
 * Passes the program's path, or a fixed name without one, to app_main and returns its result.
 */
#include "app/app_main.h"

int main(int argc, char** argv) { return app_main(argc > 0 ? argv[0] : "kelvora"); }
