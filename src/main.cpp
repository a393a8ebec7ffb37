#include "runtime/frame_loop.h"

int main(int argc, char** argv) { return run_program(argc > 0 ? argv[0] : "kelvora", AppHandlers{}); }
