/*
 * Checks the start-up news from the request to the notifications it raises. The network tests
 * point KELVORA_NEWS_URL at a loopback address, call app_startup_interface_snackbar and let
 * app_event_async deliver the reply; HandMadeEvents passes replies straight to app_event_http
 * instead. They share app->http_snackbar_news, the id of the request in flight or noone, and
 * app->snackbar_list, which shown() reads back. Start-up makes a new list, so a test destroys the
 * old one before calling it and leaves a live list or -1 for TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/app_events.h"
#include "app/app_http.h"
#include "bridge/file_lib.h"
#include "interface/interface_startup.h"
#include "model/model_fixture.h"
#include "runtime/files.h"
#include "runtime/http.h"
#include "support/loopback_server.h"
#include "ui/panels/snackbar.h"

namespace {

// What a news notification shows: label, description, and the button's caption and address
// ("" when it has none).
struct Shown {
    std::string label, description, button, url;
    bool operator==(const Shown&) const = default;
};

// gtest finds this operator by argument-dependent lookup, so it has to stay in Shown's namespace;
// a failed comparison then prints the four texts instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.label << ", " << s.description << ", " << s.button << ", " << s.url << "}";
}

const std::string entry_a =
    R"({"title": "Kelvora 1.1", "text": "New things", "button": "Read", "buttonurl": "https://example.test/a"})";
const std::string entry_b =
    R"({"title": "Survey", "text": "Tell us", "button": "Answer", "buttonurl": "http://example.test/b"})";
const Shown shown_a{"Kelvora 1.1", "New things", "Read", "https://example.test/a"};
const Shown shown_b{"Survey", "Tell us", "Answer", "http://example.test/b"};

// Builds a list of one entry, so a log line about it names index 0. The text passed in follows a
// comma already written here, so it must hold at least one member and no trailing comma.
std::string entry_with(const std::string& members) { return R"([{"title": "T", "text": "D", )" + members + "}]"; }

struct News : ModelTest {
    void SetUp() override {
        ModelTest::SetUp();
        // log_text() reads the log from this folder, and a log left by an earlier test would upset
        // the searches for present and absent lines.
        std::filesystem::create_directories(game_save_id);
        file_delete(game_save_id + "log.txt");
        app->window_height = 600;
    }
    void TearDown() override {
        // The HTTP work ends before the list and the model it reports to are torn down.
        http_shutdown();
        unsetenv("KELVORA_NEWS_URL");
        ds_list_destroy(app->snackbar_list);
        ModelTest::TearDown();
    }
    // The start-up's request to base, and its reply delivered as the frame loop delivers it.
    void request_and_deliver(const std::string& base) {
        ds_list_destroy(app->snackbar_list);
        setenv("KELVORA_NEWS_URL", base.c_str(), 1);
        app_startup_interface_snackbar();
        // A fatal assertion in a helper returns from the helper only; the calling test still runs
        // its own checks.
        ASSERT_NE(app->http_snackbar_news, noone);
        // Sleeps for at most 6000 x 5 ms = 30 s in total and leaves as soon as the id is noone. A
        // timeout is reported by the check after the loop.
        for (int i = 0; i < 6000 && app->http_snackbar_news != noone; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            app_event_async();
        }
        EXPECT_EQ(app->http_snackbar_news, noone);
    }
    // The notifications from the top of the stack down: the oldest first.
    static std::vector<Shown> shown() {
        std::vector<Shown> out;
        // New records go in at index 0, so the walk runs backwards: after entries a and b the list
        // holds b, a and the result is a, b, the order of the feed.
        for (int i = ds_list_size(app->snackbar_list) - 1; i >= 0; --i) {
            const Snackbar& s = *rec<Snackbar>(ds_list_find_value(app->snackbar_list, i));
            EXPECT_EQ(s.icon, 3);
            EXPECT_EQ(s.variant, snackbar_variant_accent);
            EXPECT_EQ(s.dismiss_time, snackbar_dismiss_never);
            EXPECT_TRUE(s.literal);  // a feed's text that equals a language key is not looked up
            // A record without an action is given empty caption and address, to match the expected
            // values of entries whose link was refused.
            if (s.snackbar_action1 == noone) {
                out.push_back({s.label, s.description, "", ""});
            } else {
                EXPECT_EQ(s.snackbar_action1, script_open_url.id());
                out.push_back({s.label, s.description, s.snackbar_action1_name, s.snackbar_action1_value.str()});
            }
        }
        return out;
    }
    static std::string log_text() {
        std::string text;
        file_read_text(game_save_id + "log.txt", text);
        return text;
    }
};

}  // namespace

// The reply of the loopback server goes through the start-up's request, the worker, the frame
// loop's delivery and app_event_http. Each well-formed entry becomes a notification; anything
// else makes none, and no reply leaves its decoded tree behind.
TEST_F(News, RepliesOfTheServer) {
    struct Case {
        const char* name;
        CannedReply reply;
        std::vector<Shown> shown;
        // Each text in logged must occur in the case's log and each in not_logged must be absent.
        // The leading space and the "\n" in many of them pin the end of a log line, so "entry:
        // 1\n" cannot match "entry: 10".
        std::vector<std::string> logged, not_logged;
    } cases[] = {
        {"two entries", canned(200, "[" + entry_a + ", " + entry_b + "]"), {shown_a, shown_b},
         {R"("title": "Kelvora 1.1")"}, {"Skipped", "Refused"}},
        {"empty list", canned(200, "[]"), {}, {" []\n"}, {"Failed to decode"}},
        {"not JSON", canned(200, "news!"), {}, {" news!\n", " Failed to decode\n"}, {}},
        {"top-level object", canned(200, entry_a), {}, {}, {"Failed to decode"}},
        {"a string between two entries", canned(200, "[" + entry_a + ", \"loose\", " + entry_b + "]"),
         {shown_a, shown_b}, {" Skipped news entry: 1\n"}, {"Skipped news entry: 0", "Skipped news entry: 2"}},
        {"title a number", canned(200, R"([{"title": 5, "text": "D", "button": "B", "buttonurl": "https://x"}])"), {},
         {" Skipped news entry: 0\n"}, {}},
        {"button missing", canned(200, entry_with(R"("buttonurl": "https://x")")), {}, {" Skipped news entry: 0\n"}, {}},
        {"local file", canned(200, entry_with(R"("button": "Open", "buttonurl": "file:///etc/passwd")")),
         {{"T", "D", "", ""}}, {" Refused news link: 0\n"}, {}},
        {"script address", canned(200, entry_with(R"("button": "Open", "buttonurl": "javascript:x")")),
         {{"T", "D", "", ""}}, {" Refused news link: 0\n"}, {}},
        {"capital scheme", canned(200, entry_with(R"("button": "Open", "buttonurl": "HTTPS://x")")),
         {{"T", "D", "Open", "HTTPS://x"}}, {}, {"Refused"}},
        // A control character anywhere in the address: new line, tab, escape, DEL, C1 (U+0085).
        {"new line", canned(200, entry_with(R"("button": "Open", "buttonurl": "https://x\nfile:///etc")")),
         {{"T", "D", "", ""}}, {" Refused news link: 0\n"}, {}},
        {"tab", canned(200, entry_with(R"("button": "Open", "buttonurl": "https://x\ty")")), {{"T", "D", "", ""}},
         {" Refused news link: 0\n"}, {}},
        {"escape", canned(200, entry_with(R"("button": "Open", "buttonurl": "http://x/\u001b[2J")")),
         {{"T", "D", "", ""}}, {" Refused news link: 0\n"}, {}},
        {"delete", canned(200, entry_with(R"("button": "Open", "buttonurl": "https://x\u007f")")),
         {{"T", "D", "", ""}}, {" Refused news link: 0\n"}, {}},
        {"next line", canned(200, entry_with(R"("button": "Open", "buttonurl": "https://x\u0085y")")),
         {{"T", "D", "", ""}}, {" Refused news link: 0\n"}, {}},
        {"accents stay", canned(200, entry_with(R"("button": "Open", "buttonurl": "https://x/caf\u00e9")")),
         {{"T", "D", "Open", "https://x/caf\u00e9"}}, {}, {"Refused"}},
        {"caption of several lines", canned(200, entry_with(R"("button": "Read\nmore\t#1", "buttonurl": "https://x")")),
         {{"T", "D", "Read more #1", "https://x"}}, {}, {"Refused"}},
        {"empty caption", canned(200, entry_with(R"("button": "", "buttonurl": "https://x")")), {{"T", "D", "", ""}},
         {" Refused news link: 0\n"}, {}},
        {"not found", canned(404, "[" + entry_a + "]"), {}, {}, {"Kelvora 1.1"}},
        {"70 KiB", canned(200, "[" + std::string(70 * 1024, ' ') + entry_a + "]"), {}, {}, {"Kelvora 1.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no log, or a "Skipped" line from one case would count for the
        // next.
        file_delete(game_save_id + "log.txt");
        // The handler refers to c, which outlives the server because both belong to the same pass
        // of the loop.
        LoopbackServer server([&](const std::string&) { return c.reply; });
        ASSERT_TRUE(server.listening());
        const std::size_t lists = ds_list_count() + 1, maps = ds_map_count();  // + the new notification list
        request_and_deliver(server.base() + "/");
        // The whole vector is compared, so a second request would fail the case as surely as a
        // wrong path or query.
        EXPECT_EQ(server.targets(), std::vector<std::string>{"/news?app=kv&version=1.0.0"});
        EXPECT_EQ(shown(), c.shown);
        const std::string log = log_text();
        for (const std::string& line : c.logged) EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
        for (const std::string& text : c.not_logged) EXPECT_EQ(log.find(text), std::string::npos) << text;
        EXPECT_EQ(ds_list_count(), lists);
        EXPECT_EQ(ds_map_count(), maps);
        // Notifications are instances of their own as well as list entries, so they are removed
        // separately from the list.
        for (int id : instance_ids(obj_snackbar)) instance_destroy(id);
        ds_list_destroy(app->snackbar_list);
        // With no list alive between cases, the count taken before the next request is one short
        // of the count after it, which is what the + 1 above relies on.
        app->snackbar_list = -1;
    }
}

TEST_F(News, ARefusedConnectionClearsTheRequest) {
    request_and_deliver("http://127.0.0.1:" + std::to_string(loopback_refused_port()));
    EXPECT_TRUE(shown().empty());
}

// Ending the run with the request pending drops the connection and delivers nothing.
TEST_F(News, AServerThatNeverAnswersHoldsNothingUp) {
    LoopbackServer silent([](const std::string&) {
        CannedReply r;
        r.never_answer = true;
        return r;
    });
    setenv("KELVORA_NEWS_URL", silent.base().c_str(), 1);
    ds_list_destroy(app->snackbar_list);
    app_startup_interface_snackbar();
    // Shutting down before the server has seen the request could leave no connection for
    // held_closed() to count.
    for (int i = 0; i < 6000 && silent.targets().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int pending = app->http_snackbar_news;
    http_shutdown();
    app_event_async();
    // The id stays as it was because no final event arrived; only app_event_http resets it in
    // these tests.
    EXPECT_EQ(app->http_snackbar_news, pending);
    EXPECT_TRUE(shown().empty());
    // The server notices the closed connection on its own time, so the count is polled instead of
    // read once.
    for (int i = 0; i < 6000 && silent.held_closed() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(silent.held_closed(), 1);
}

// Only the news request's final event counts, and only once.
TEST_F(News, HandMadeEvents) {
    app->snackbar_list = ds_list_create();
    const std::string body = "[" + entry_a + "]";
    app->http_snackbar_news = 7;
    // Another request's id: 8 is not the pending 7, so even a complete 200 reply is ignored.
    app_event_http(AsyncReply{8, 0, 200, "", body});
    EXPECT_EQ(app->http_snackbar_news, 7);
    // The right id, but status 1 marks an event that is not final, so the request stays pending
    // and the body is not used.
    app_event_http(AsyncReply{7, 1, 200, "", body});
    EXPECT_EQ(app->http_snackbar_news, 7);
    EXPECT_TRUE(shown().empty());
    app_event_http(AsyncReply{7, 0, 200, "", body});
    EXPECT_EQ(app->http_snackbar_news, noone);
    // The id was reset by the previous event, so 7 no longer matches; handling it again would show
    // entry a twice.
    app_event_http(AsyncReply{7, 0, 200, "", body});
    EXPECT_EQ(shown(), std::vector<Shown>{shown_a});
    // A failed transfer also ends the request, silently.
    app->http_snackbar_news = 9;
    app_event_http(AsyncReply{9, -1, 0, "", ""});
    EXPECT_EQ(app->http_snackbar_news, noone);
    // The empty body of a failed transfer must not reach the decoder, which would log "Failed to
    // decode".
    EXPECT_EQ(log_text().find("Failed"), std::string::npos);
}

// Without an address no request goes out.
TEST_F(News, NoAddressNoRequest) {
    ds_list_destroy(app->snackbar_list);
    // nullptr stands for an unset variable and "" for one set but empty. The cast gives both
    // elements the same type, which the braced list needs.
    for (const char* base : {static_cast<const char*>(nullptr), ""}) {
        if (base) setenv("KELVORA_NEWS_URL", base, 1);
        else unsetenv("KELVORA_NEWS_URL");
        // A made-up leftover id: finding noone afterwards proves that start-up resets it even when
        // it sends nothing.
        app->http_snackbar_news = 3;
        app_startup_interface_snackbar();
        EXPECT_EQ(app->http_snackbar_news, noone);
        EXPECT_EQ(app->snackbar_amount, 0);
        EXPECT_EQ(app->snackbar_script, noone);
        ds_list_destroy(app->snackbar_list);
    }
    // The loop destroyed the last list, so TearDown is given a live one.
    app->snackbar_list = ds_list_create();
}
