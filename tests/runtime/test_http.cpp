#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <string_view>
#include <thread>

#include "runtime/async.h"
#include "runtime/http.h"
#include "support/loopback_server.h"

namespace {

// The name "slow.invalid" is looked up as a name server that never answers would have it: the
// lookup waits until the test lets it go.
std::atomic<bool> slow_lookup_started{false}, slow_lookup_released{false};

}  // namespace

extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const struct addrinfo* __restrict hints, struct addrinfo** __restrict found) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && std::string_view(node) == "slow.invalid") {
        slow_lookup_started = true;
        while (!slow_lookup_released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return EAI_AGAIN;
    }
    return real(node, service, hints, found);
}

namespace {

// Waits (at most a minute, so a fault fails instead of hanging) until the condition holds.
template <class Condition>
bool eventually(Condition condition) {
    for (int i = 0; i < 6000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

AsyncReply reply_of(int id) {
    AsyncReply found;
    eventually([&] {
        AsyncReply r;
        while (async_pop(r))
            if (r.id == id) {
                found = r;
                return true;
            }
        return false;
    });
    return found;
}

struct Http : ::testing::Test {
    void TearDown() override {
        http_shutdown();
        AsyncReply r;
        while (async_pop(r)) {
        }
    }
};

}  // namespace

TEST_F(Http, EachRequestGetsAFreshIdAndExactlyOneReply) {
    LoopbackServer server([](const std::string& target) { return canned(200, "body of " + target); });
    ASSERT_TRUE(server.listening());
    const int a = http_get(server.base() + "/a");
    const int b = http_get(server.base() + "/b");
    EXPECT_GT(b, a);
    const AsyncReply ra = reply_of(a), rb = reply_of(b);
    EXPECT_EQ(ra.status, 0);
    EXPECT_EQ(ra.http_status, 200);
    EXPECT_EQ(ra.result, "body of /a");
    EXPECT_EQ(rb.result, "body of /b");
    AsyncReply extra;
    EXPECT_FALSE(async_pop(extra));
    // Ids stay fresh after a shutdown.
    http_shutdown();
    EXPECT_GT(http_get(server.base() + "/c"), b);
}

// Finished transfers report the HTTP status whatever it is; bodies above 64 KiB, other schemes
// (also behind a redirect) and refused connections fail.
TEST_F(Http, RepliesAndFailures) {
    const std::string limit(http_body_limit, 'x'), over(70 * 1024, 'x');
    LoopbackServer server([&](const std::string& target) {
        CannedReply r;
        if (target == "/missing") r = canned(404, "missing");
        else if (target == "/limit") r.body = limit;
        else if (target == "/over") r.body = over;
        else if (target == "/over-unmeasured") r = canned(200, over, false);
        else if (target == "/moved") r.raw = "HTTP/1.1 302 Found\r\nLocation: /final\r\nContent-Length: 0\r\n\r\n";
        else if (target == "/to-file")
            r.raw = "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n";
        else r.body = "at " + target;
        return r;
    });
    ASSERT_TRUE(server.listening());
    const std::string refused = "http://127.0.0.1:" + std::to_string(loopback_refused_port()) + "/";
    struct Case {
        std::string url;
        int status, http_status;
        std::string result;
    } cases[] = {
        {server.base() + "/news", 0, 200, "at /news"},
        {server.base() + "/missing", 0, 404, "missing"},
        {server.base() + "/limit", 0, 200, limit},
        {server.base() + "/over", -1, 200, ""},
        {server.base() + "/over-unmeasured", -1, 200, ""},
        {server.base() + "/moved", 0, 200, "at /final"},
        {server.base() + "/to-file", -1, 302, ""},
        {"file:///etc/passwd", -1, 0, ""},
        {"ftp://127.0.0.1/", -1, 0, ""},
        {refused, -1, 0, ""},
        {"", -1, 0, ""},
    };
    for (const Case& c : cases) {
        const AsyncReply r = reply_of(http_get(c.url));
        EXPECT_EQ(r.status < 0 ? -1 : r.status, c.status) << c.url;
        EXPECT_EQ(r.http_status, c.http_status) << c.url;
        EXPECT_TRUE(r.result == c.result) << c.url << " gave " << r.result.size() << " bytes";
    }
}

// A server that never answers holds nobody up: shutting down drops the connection at once and
// delivers nothing; a later request starts afresh.
TEST_F(Http, ShutdownStopsAPendingTransfer) {
    LoopbackServer silent([](const std::string&) {
        CannedReply r;
        r.never_answer = true;
        return r;
    });
    ASSERT_TRUE(silent.listening());
    http_get(silent.base() + "/news");
    http_get(silent.base() + "/queued");
    ASSERT_TRUE(eventually([&] { return silent.targets().size() == 1; }));
    http_shutdown();
    EXPECT_TRUE(eventually([&] { return silent.held_closed() == 1; }));
    EXPECT_EQ(silent.targets().size(), 1u);
    AsyncReply r;
    EXPECT_FALSE(async_pop(r));

    LoopbackServer server([](const std::string&) { return canned(200, "again"); });
    EXPECT_EQ(reply_of(http_get(server.base() + "/")).result, "again");
}

// A name lookup that does not end holds up no shutdown, so a closing window closes at once; the
// lookup ends on its own later and a new request starts afresh.
TEST_F(Http, ShutdownDoesNotWaitForANameLookup) {
    slow_lookup_started = slow_lookup_released = false;
    http_get("http://slow.invalid/news");
    ASSERT_TRUE(eventually([] { return slow_lookup_started.load(); }));
    auto shutdown = std::async(std::launch::async, [] { http_shutdown(); });
    const bool returned = shutdown.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    slow_lookup_released = true;
    EXPECT_TRUE(returned);
    shutdown.wait();
    AsyncReply r;
    EXPECT_FALSE(async_pop(r));

    LoopbackServer server([](const std::string&) { return canned(200, "again"); });
    EXPECT_EQ(reply_of(http_get(server.base() + "/")).result, "again");
}
