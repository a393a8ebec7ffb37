// Replies of asynchronous requests, handed from worker threads to the main thread, which
// delivers them between Step and Draw.
#pragma once
#include <string>

struct AsyncReply {
    int id = -1;
    int status = 0;  // 0 finished, 1 still receiving, negative failed
    int http_status = 0;
    std::string url;
    std::string result;
};

void async_push(AsyncReply reply);  // any thread
bool async_pop(AsyncReply& reply);  // main thread
