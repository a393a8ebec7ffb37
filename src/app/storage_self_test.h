// The start-up check that files can be written, copied, read back as images and deleted, both
// in the save folder and in the program's Data/ folder.
#pragma once

// True when every step passed; at the first failure it logs what failed, shows the access
// error and returns false.
bool file_lib_startup();
