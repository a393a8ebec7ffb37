#pragma once
#include "runtime/async.h"

// Takes the reply of an asynchronous request (the news feed).
void app_event_http(const AsyncReply& reply);
