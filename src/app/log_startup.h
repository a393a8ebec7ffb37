#pragma once

// Keeps a log left by a run that did not end cleanly as "log_previous.txt" (telling the user),
// then starts the new "log.txt" with its header and the system facts. False when the log
// cannot be created.
bool log_startup();
