#include "app/app_http.h"

// The news request is sent by the interface start-up, which is not built yet, so no reply of
// ours can arrive.
void app_event_http(const AsyncReply&) {}
