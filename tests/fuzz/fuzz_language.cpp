// A language file as the settings choose it: any bytes, UTF-8 or UTF-16 with its mark. What is
// read is a map of texts only, the decoded tree and its type map are gone again, and the texts
// are looked up with arguments as the interface does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/texts.h"
#include "harness.h"
#include "interface/language.h"
#include "runtime/containers.h"

namespace {

std::string language_file;
Census before;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string home = fuzz_interface_startup();
    language_file = home + "Data/Languages/fuzz.kvlanguage";
    before = census();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    fuzz_write(language_file, data, size);
    language_load(language_file, language_map);
    FUZZ_REQUIRE_CENSUS(before);

    int looked_up = 0;
    for (Value key = ds_map_find_first(language_map); !key.is_undefined() && looked_up < 16;
         key = ds_map_find_next(language_map, key), ++looked_up) {
        FUZZ_REQUIRE(key.is_text() && ds_map_find_value(language_map, key).is_text());
        text_get(key.text, "%2", 1e300, -0.5);
    }
    return 0;
}
