/*
 * Checks how log builds its lines from different kinds of values, what it reports when the file
 * cannot be written, and what debug returns. The log file lies in the save folder and is shared by
 * the tests, so each one that writes clears it first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/log.h"
#include "runtime/files.h"

namespace {

// The log file's text after the time of day that starts each line.
std::string logged_after_time() {
    std::string text;
    file_read_text(game_save_id + "log.txt", text);
    // Cuts at the first space only, so spaces in the message survive. This works for a file that
    // holds a single entry.
    std::size_t space = text.find(' ');
    return space == std::string::npos ? text : text.substr(space + 1);
}

}  // namespace

TEST(Log, LineForms) {
    // Whole numbers lose their decimals, as 2.0 gives 2, and others are rounded to two places, as
    // one third gives 0.33. The first value is followed by a colon, later ones by commas.
    struct Case {
        bool (*write)();
        const char* want;
    } cases[] = {
        {[] { return log("Closing..."); }, "Closing...\n"},
        {[] { return log("Size", 512); }, "Size: 512\n"},
        {[] { return log("Half", 0.5); }, "Half: 0.50\n"},
        {[] { return log("Third", 1.0 / 3.0); }, "Third: 0.33\n"},
        {[] { return log("Two", 2.0); }, "Two: 2\n"},
        {[] { return log("Empty", ""); }, "Empty: \n"},
        {[] { return log("T", "a", "b", "c"); }, "T: a, b, c\n"},
        {[] { return log(Value(42)); }, "42\n"},
        {[] { return log("line one\nline two"); }, "line one\nline two\n"},
        {[] { return log("Undefined", Value()); }, "Undefined: undefined\n"},
    };
    for (auto& c : cases) {
        file_delete(game_save_id + "log.txt");
        EXPECT_TRUE(c.write());
        EXPECT_EQ(logged_after_time(), c.want);
    }
}

TEST(Log, UnwritableFileReportsFalse) {
    file_delete(game_save_id + "log.txt");
    // A folder under the file's name makes opening it for writing fail. It is removed again below
    // so that later tests can log.
    std::filesystem::create_directory(game_save_id + "log.txt");
    EXPECT_FALSE(log("Nowhere"));
    std::filesystem::remove(game_save_id + "log.txt");
}

TEST(Log, DebugHandsBackItsLastArgument) {
    EXPECT_EQ(debug(std::string("Loading texture"), std::string("stone.png")), "stone.png");
    EXPECT_EQ(debug(7), 7);
}
