#include "runtime/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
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

// What one worker thread owns. A worker left behind by a shutdown (in a name lookup, which no
// abort stops) keeps its own and frees it when it ends, whatever a later worker does.
struct Worker {
    CURLM* multi = nullptr;
    std::atomic<bool> abort{false}, finished{false};
};
std::shared_ptr<Worker> running_worker;  // main thread only
std::thread worker;

// libcurl and the many libraries it pulls in load with the first request, not with the program:
// a start that sends none (no news address) does not wait for them.
struct Curl {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_cleanup) multi_cleanup;
};

// The library's functions, or null when it cannot be loaded; loaded once, kept to the end.
const Curl* curl_load() {
    static const Curl* const loaded = []() -> const Curl* {
        void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static Curl c;
        bool all = true;
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            all = all && fn;
        };
        bind(c.global_init, "curl_global_init");
        bind(c.easy_init, "curl_easy_init");
        bind(c.easy_setopt, "curl_easy_setopt");
        bind(c.easy_getinfo, "curl_easy_getinfo");
        bind(c.easy_cleanup, "curl_easy_cleanup");
        bind(c.multi_init, "curl_multi_init");
        bind(c.multi_add_handle, "curl_multi_add_handle");
        bind(c.multi_remove_handle, "curl_multi_remove_handle");
        bind(c.multi_perform, "curl_multi_perform");
        bind(c.multi_info_read, "curl_multi_info_read");
        bind(c.multi_poll, "curl_multi_poll");
        bind(c.multi_wakeup, "curl_multi_wakeup");
        bind(c.multi_cleanup, "curl_multi_cleanup");
        return all ? &c : nullptr;
    }();
    return loaded;
}

const Curl* api = nullptr;  // set before the worker first starts
CURLM* woken = nullptr;    // the running worker's handle, under mutex: null once it is freed
int last_id = 0;           // main thread only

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
int on_progress(void* worker, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const Worker*>(worker)->abort ? 1 : 0;
}

void set_options(CURL* easy, const Request& r, Body& body, Worker& w) {
    api->easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    api->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    api->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connect_timeout_s);
    api->easy_setopt(easy, CURLOPT_TIMEOUT, total_timeout_s);
    api->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(http_body_limit));
    api->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // signals are no way to time out a thread
    // A request comes seldom: its connection closes with it rather than idling to the end of the run.
    api->easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    api->easy_setopt(easy, CURLOPT_USERAGENT, "Kelvora");
    api->easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    api->easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    api->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    api->easy_setopt(easy, CURLOPT_XFERINFODATA, &w);
}

AsyncReply transfer(const Request& r, Worker& w) {
    AsyncReply reply;
    reply.id = r.id;
    reply.url = r.url;
    reply.status = -1;
    CURL* easy = api->easy_init();
    if (!easy) return reply;
    Body body;
    set_options(easy, r, body, w);
    CURLcode result = CURLE_FAILED_INIT;
    if (api->multi_add_handle(w.multi, easy) == CURLM_OK) {
        for (;;) {
            int running = 0;
            if (api->multi_perform(w.multi, &running) != CURLM_OK) break;
            int left = 0;
            bool done = false;
            while (CURLMsg* msg = api->multi_info_read(w.multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                    result = msg->data.result;
                    done = true;
                }
            if (done || w.abort) break;
            // http_shutdown wakes the poll at once.
            api->multi_poll(w.multi, nullptr, 0, 1000, nullptr);
        }
        api->multi_remove_handle(w.multi, easy);
    }
    long code = 0;
    api->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    api->easy_cleanup(easy);
    reply.http_status = int(code);
    if (result == CURLE_OK) {
        reply.status = 0;
        reply.result = std::move(body.bytes);
    }
    return reply;
}

void work_requests(Worker& w) {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(http_mutex);
            wake.wait(lock, [] { return stopping || !waiting.empty(); });
            if (stopping) return;
            r = std::move(waiting.front());
            waiting.pop_front();
        }
        AsyncReply reply = transfer(r, w);
        // A run that is ending has no one left to read it.
        if (w.abort) return;
        async_push(std::move(reply));
    }
}

void work(std::shared_ptr<Worker> w) {
    work_requests(*w);
    {
        std::lock_guard lock(http_mutex);
        if (woken == w->multi) woken = nullptr;
    }
    api->multi_cleanup(w->multi);
    w->finished = true;
}

bool worker_start() {
    static const bool curl_ready = [] {
        api = curl_load();
        if (!api) return false;
        std::atexit(http_shutdown);  // before the thread object itself goes
        return api->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }();
    if (!curl_ready) return false;
    if (worker.joinable()) return true;
    auto w = std::make_shared<Worker>();
    w->multi = api->multi_init();
    if (!w->multi) return false;
    {
        std::lock_guard lock(http_mutex);
        stopping = false;
        woken = w->multi;
    }
    try {
        worker = std::thread(work, w);
    } catch (const std::system_error&) {
        std::lock_guard lock(http_mutex);
        woken = nullptr;
        api->multi_cleanup(w->multi);
        return false;
    }
    running_worker = std::move(w);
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
    running_worker->abort = true;
    {
        std::lock_guard lock(http_mutex);
        stopping = true;
        waiting.clear();
        if (woken) api->multi_wakeup(woken);
    }
    wake.notify_all();
    // An abort ends a transfer at once, except in a name lookup, which libcurl waits out: many
    // seconds where the name server does not answer. A closing window does not wait for it; the
    // worker ends on its own, or with the program.
    for (int i = 0; i < 50 && !running_worker->finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (running_worker->finished)
        worker.join();
    else
        worker.detach();
    running_worker.reset();
}
