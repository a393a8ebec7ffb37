#pragma once
#include "runtime/async.h"

// Takes the reply of an asynchronous request. Only the news request's final reply counts: with
// HTTP status 200 each well-formed entry of its "default" list becomes a news notification.
void app_event_http(const AsyncReply& reply);
