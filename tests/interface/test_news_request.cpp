/*
 * Checks the address that news_request_url builds from KELVORA_NEWS_URL, which is changed between
 * calls and must take effect at the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "interface/news_request.h"

// The path follows the base after exactly one "/"; no base, no address.
TEST(NewsRequest, TheAddressUnderTheBase) {
    struct Case {
        const char* base;
        const char* url;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/news?app=kv&version=1.0.0"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/news?app=kv&version=1.0.0"},
        {"https://example.test/feed//", "https://example.test/feed/news?app=kv&version=1.0.0"},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        // A null base means an unset variable, kept apart from an empty one; setenv must not be
        // given null.
        if (c.base) setenv("KELVORA_NEWS_URL", c.base, 1);
        else unsetenv("KELVORA_NEWS_URL");
        EXPECT_EQ(news_request_url(), c.url) << (c.base ? c.base : "unset");
    }
    unsetenv("KELVORA_NEWS_URL");
}
