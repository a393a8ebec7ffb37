// Data/window.so: window operations the program binds at start-up.
extern "C" {}
