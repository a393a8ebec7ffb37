#include <gtest/gtest.h>

#include "runtime/clipboard.h"
#include "runtime/window.h"

TEST(Clipboard, HoldsTheTextSetAndNothingOnceEmptied) {
    ASSERT_TRUE(window_startup("test"));
    const std::string text = "line \u00e9\r\nnext \U0001F600";
    clipboard_set_text(text);
    EXPECT_EQ(clipboard_get_text(), text);
    clipboard_set_text("");
    EXPECT_EQ(clipboard_get_text(), "");
    // Bytes another program put there that are not UTF-8 come out as U+FFFD, one each.
    clipboard_set_text("bad\xff\xfe bytes \xc3(end \xe2\x82");
    EXPECT_EQ(clipboard_get_text(), "bad\uFFFD\uFFFD bytes \uFFFD(end \uFFFD\uFFFD");
}
