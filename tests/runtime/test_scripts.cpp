/*
 * Checks that a named function can be run through a number. describe turns the call it receives
 * into text, so one string comparison covers the count, each argument's kind and the read past the
 * end; other returns 7, which tells the two functions apart.
 */
#include <gtest/gtest.h>

#include "runtime/scripts.h"

namespace {

// Hands back how it was called: the argument count, then the arguments joined.
Value describe(const ScriptArgs& a) {
    std::string out = std::to_string(a.count);
    for (int i = 0; i <= a.count; ++i)  // one past the end reads undefined
        out += a[i].is_undefined() ? ":u" : a[i].is_text() ? ":" + a[i].str() : ":" + std::to_string(int(a.real(i)));
    return out;
}

Value other(const ScriptArgs&) { return 7; }

constinit const ScriptRef script_describe{"test_describe", &describe};

}  // namespace

TEST(Scripts, RunByIdWithArgumentsAndCount) {
    int id = script_describe;
    EXPECT_GE(id, 1);
    EXPECT_TRUE(script_exists(id));
    EXPECT_EQ(script_get_name(id), "test_describe");
    EXPECT_EQ(script_execute(id).str(), "0:u");
    // The count gives "2", the loop adds ":3" and ":a", and the read at index 2 adds ":u".
    EXPECT_EQ(script_execute(id, {3, "a"}).str(), "2:3:a:u");
    Value args[] = {1, 2, 3};
    EXPECT_EQ(script_execute(id, args, 3).str(), "3:1:2:3:u");
    // A negative count runs the script with no arguments, although args holds three.
    EXPECT_EQ(script_execute(id, args, -1).str(), "0:u");
}

TEST(Scripts, IdsStayAndUnknownIdsRunNothing) {
    int id = script_describe.id();
    EXPECT_EQ(script_add("test_describe", &other), id);  // a name keeps its id and function
    EXPECT_EQ(script_execute(id).str(), "0:u");
    int second = script_add("test_other", &other);
    EXPECT_NE(second, id);
    EXPECT_EQ(script_execute(second).real(), 7);
    for (int bad : {0, -4, 1000000}) {
        EXPECT_FALSE(script_exists(bad));
        EXPECT_EQ(script_get_name(bad), "<undefined>");
        EXPECT_TRUE(script_execute(bad, {1}).is_undefined());
    }
}
