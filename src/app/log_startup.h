#pragma once

// Claims the window's number, keeps a log left by a run of that number that did not end cleanly
// as "log_previous.txt" (telling the user), then starts the new "log.txt" with its header and
// the system facts; a second window's names carry its number ("log2.txt"). False when the log
// cannot be created.
bool log_startup();
