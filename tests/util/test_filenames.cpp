/*
 * Checks how file names get a new extension, a free number or lose forbidden characters. The
 * extension and character tests work on text alone, while the numbering test needs real files,
 * because the answer depends on what exists in the folder at that moment.
 */
#include <gtest/gtest.h>

#include "bridge/filename_valid.h"
#include "runtime/files.h"
#include "support/test_support.h"
#include "util/filenames.h"

namespace {

TEST(Filenames, NewExt) {
    struct Case {
        const char* name;
        const char* ext;
        const char* out;
    } cases[] = {
        {"stone.png", ".jpg", "stone.jpg"},
        {"models\\stone", ".ormodel", "models\\stone.ormodel"},
        {"models/stone", ".ormodel", "models/stone.ormodel"},
        {"a.b\\stone", ".png", "a.b\\stone.png"},
        {"a.b/stone", ".png", "a.b/stone.png"},
        {"stone.tar.gz", "", "stone.tar"},
        {"", ".png", ".png"},
        {"stone.", ".png", "stone.png"},
        {"dir\\.hidden", ".png", "dir\\.png"},
        {"\u00e9t\u00e9.png", ".jpg", "\u00e9t\u00e9.jpg"},
    };
    // The extension starts at the last dot after the last slash or backslash. So the dot in
    // "a.b/stone" stays, "stone.tar.gz" loses just ".gz", and ".hidden" counts as extension from
    // its first character.
    for (const auto& c : cases) EXPECT_EQ(filename_new_ext(c.name, c.ext), c.out) << c.name;
}

TEST(Filenames, UniqueTakesTheFirstFreeNumber) {
    std::string dir = test_temp_folder();
    // A failed ASSERT inside the lambda leaves only the lambda; the test itself carries on.
    auto touch = [&](const char* name) { ASSERT_TRUE(file_write_text(dir + name, "x")); };

    EXPECT_EQ(filename_get_unique(dir + "stone.png"), dir + "stone.png");  // free: as it is
    touch("stone.png");
    // Made before "stone 2.png" so that the numbers have a gap to fill.
    touch("stone 3.png");
    EXPECT_EQ(filename_get_unique(dir + "stone.png"), dir + "stone 2.png");  // the gap first
    touch("stone 2.png");
    EXPECT_EQ(filename_get_unique(dir + "stone.png"), dir + "stone 4.png");  // not "stone 2 3.png"
    touch("plain");
    EXPECT_EQ(filename_get_unique(dir + "plain"), dir + "plain 2");
    EXPECT_EQ(filename_get_unique(""), "");
}

TEST(Filenames, Valid) {
    // The nine characters are dropped, not replaced, so a name made of them alone ends up empty.
    // Blanks, dots and accented letters stay.
    EXPECT_EQ(filename_get_valid("My model: v2?"), "My model v2");
    EXPECT_EQ(filename_get_valid("a/b\\c*d\"e<f>g|h"), "abcdefgh");
    EXPECT_EQ(filename_get_valid("/\\:*?\"<>|"), "");
    EXPECT_EQ(filename_get_valid("  \u00e9 . "), "  \u00e9 . ");
}

}  // namespace
