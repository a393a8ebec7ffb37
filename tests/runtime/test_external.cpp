/*
 * Binds functions of the built Data/file.so by name and signature, then calls them through the
 * numeric ids that come back. Definitions that must be refused come first, then working calls on a
 * temporary folder, then calls with bad ids or too few arguments.
 */
#include <gtest/gtest.h>

#include "runtime/external.h"
#include "runtime/files.h"
#include "support/test_support.h"

TEST(External, DefineAndCall) {
    const std::string lib = test_build_dir() + "Data/file.so";
    std::string dir = test_temp_folder();
    file_write_text(dir + "a", "a");

    struct Case {
        const char* what;
        // The definitions run while the array is being filled, so every refusal happens before the
        // first successful binding below.
        double id;
    } refused[] = {
        {"no library", external_define(dir + "none.so", "file_exists", dll_cdecl, ty_real, 1, ty_string)},
        {"no function", external_define(lib, "no_such_function", dll_cdecl, ty_real, 1, ty_string)},
        {"text result", external_define(lib, "file_exists", dll_cdecl, ty_string, 1, ty_string)},
        {"real argument", external_define(lib, "file_exists", dll_cdecl, ty_real, 1, ty_real)},
        {"count and types differ", external_define(lib, "file_exists", dll_cdecl, ty_real, 2, ty_string)},
        {"too many arguments", external_define(lib, "file_exists", dll_cdecl, ty_real, 5, ty_string, ty_string,
                                               ty_string, ty_string, ty_string)},
    };
    for (const Case& c : refused) EXPECT_EQ(c.id, -1) << c.what;

    double exists = external_define(lib, "file_exists", dll_cdecl, ty_real, 1, ty_string);
    double copy = external_define(lib, "file_copy", dll_cdecl, ty_real, 2, ty_string, ty_string);
    // Zero is a valid id; only -1 marks a refusal.
    ASSERT_GE(exists, 0);
    ASSERT_GT(copy, exists);  // ids in the order of binding
    EXPECT_EQ(external_call(exists, dir + "a"), 1);
    // "b" must not exist yet: the copy below creates it, turning this 0 into 1. A C string is
    // passed here, a std::string elsewhere.
    EXPECT_EQ(external_call(exists, (dir + "b").c_str()), 0);
    EXPECT_EQ(external_call(copy, dir + "a", dir + "b"), 1);
    EXPECT_EQ(external_call(exists, dir + "b"), 1);

    // Unbound ids and calls that do not fit give 0 without calling anything.
    for (double id : {-1.0, 0.5, copy + 1000, -4.0}) EXPECT_EQ(external_call(id, dir + "a"), 0) << id;
    // Each call is one argument short of its binding: none of one, then one of two.
    EXPECT_EQ(external_call(exists), 0);
    EXPECT_EQ(external_call(copy, dir + "a"), 0);
}
