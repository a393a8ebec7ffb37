#include "runtime/http.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "runtime/async.h"

namespace {

struct Request {
    int id = 0;
    std::string url;
};

std::mutex http_mutex;
std::condition_variable wake;
std::deque<Request> waiting;  // under mutex
bool stopping = false;        // under mutex
std::atomic<bool> abort_transfer{false};
std::thread worker;
CURLM* multi = nullptr;  // made before the worker starts, freed after it is joined
int last_id = 0;         // main thread only

constexpr long connect_timeout_s = 10, total_timeout_s = 30;

struct Body {
    std::string bytes;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    Body& body = *static_cast<Body*>(user);
    const std::size_t n = size * count;
    // Anything but n aborts the transfer as a write error.
    if (n > http_body_limit - body.bytes.size()) return 0;
    body.bytes.append(data, n);
    return n;
}

// libcurl calls this often during a transfer, waiting included: the way a closing program stops it.
int on_progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return abort_transfer ? 1 : 0; }

void set_options(CURL* easy, const Request& r, Body& body) {
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connect_timeout_s);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, total_timeout_s);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(http_body_limit));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals are no way to time out a thread
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Kelvora");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
}

AsyncReply transfer(const Request& r) {
    AsyncReply reply;
    reply.id = r.id;
    reply.url = r.url;
    reply.status = -1;
    CURL* easy = curl_easy_init();
    if (!easy) return reply;
    Body body;
    set_options(easy, r, body);
    CURLcode result = CURLE_FAILED_INIT;
    if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            int left = 0;
            bool done = false;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                    result = msg->data.result;
                    done = true;
                }
            if (done || abort_transfer) break;
            // http_shutdown wakes the poll at once.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        curl_multi_remove_handle(multi, easy);
    }
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    curl_easy_cleanup(easy);
    reply.http_status = int(code);
    if (result == CURLE_OK) {
        reply.status = 0;
        reply.result = std::move(body.bytes);
    }
    return reply;
}

void work() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(http_mutex);
            wake.wait(lock, [] { return stopping || !waiting.empty(); });
            if (stopping) return;
            r = std::move(waiting.front());
            waiting.pop_front();
        }
        AsyncReply reply = transfer(r);
        // A run that is ending has no one left to read it.
        if (abort_transfer) return;
        async_push(std::move(reply));
    }
}

bool worker_start() {
    static const bool curl_ready = [] {
        std::atexit(http_shutdown);  // before the thread object itself goes
        return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }();
    if (!curl_ready) return false;
    if (worker.joinable()) return true;
    multi = curl_multi_init();
    if (!multi) return false;
    stopping = false;
    abort_transfer = false;
    try {
        worker = std::thread(work);
    } catch (const std::system_error&) {
        curl_multi_cleanup(multi);
        multi = nullptr;
        return false;
    }
    return true;
}

}  // namespace

int http_get(const std::string& url) {
    const int id = ++last_id;
    if (!worker_start()) {
        AsyncReply failed;
        failed.id = id;
        failed.status = -1;
        failed.url = url;
        async_push(std::move(failed));
        return id;
    }
    {
        std::lock_guard lock(http_mutex);
        waiting.push_back({id, url});
    }
    wake.notify_one();
    return id;
}

void http_shutdown() {
    if (!worker.joinable()) return;
    {
        std::lock_guard lock(http_mutex);
        stopping = true;
        waiting.clear();
    }
    abort_transfer = true;
    wake.notify_all();
    curl_multi_wakeup(multi);
    worker.join();
    curl_multi_cleanup(multi);
    multi = nullptr;
}
