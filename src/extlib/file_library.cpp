// Data/file.so: file operations the program binds at start-up.
extern "C" {}
