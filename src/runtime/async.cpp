/*
 * A first-in, first-out queue behind one mutex, so replies leave in the order they were pushed.
 */
#include "runtime/async.h"

#include <deque>
#include <mutex>

namespace {
std::mutex mutex;
std::deque<AsyncReply> queue;
}  // namespace

void async_push(AsyncReply reply) {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(reply));
}

bool async_pop(AsyncReply& reply) {
    std::lock_guard lock(mutex);
    // Returns at once instead of waiting; the caller's reply is then unchanged.
    if (queue.empty()) return false;
    reply = std::move(queue.front());
    queue.pop_front();
    return true;
}
