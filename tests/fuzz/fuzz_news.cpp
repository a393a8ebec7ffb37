// The news reply, as the start-up's request receives it over HTTP, through the code that turns it
// into notifications. Each notification made shows UTF-8 texts, and its button, when it has one,
// opens a web address and nothing else; the decoded reply is gone again, a reply that came once
// is not taken twice, and the notifications go without a trace.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/app_http.h"
#include "bridge/file_lib.h"
#include "harness.h"
#include "interface/interface_startup.h"
#include "runtime/containers.h"
#include "ui/panels/snackbar.h"

namespace {

constexpr int request = 1;
Census before;

// Well-formed UTF-8 (no overlong forms, surrogates or codes above U+10FFFF) without a code 0.
bool utf8_clean(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == 0) return false;
        std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t code = length == 1 ? b : b & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = code << 6 | (c & 0x3F);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

bool web_address(const std::string& url) {
    std::string scheme = url.substr(0, 8);
    for (char& c : scheme) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!scheme.starts_with("http://") && scheme != "https://") return false;
    // No control character may reach the opener: C0, DEL, or C1 in UTF-8.
    for (std::size_t i = 0; i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) return false;
        if (c == 0xc2 && i + 1 < url.size() && (static_cast<unsigned char>(url[i + 1]) & 0xe0) == 0x80) return false;
    }
    return true;
}

void deliver(const std::uint8_t* data, std::size_t size) {
    AsyncReply reply;
    reply.id = request;
    reply.http_status = 200;
    reply.result.assign(reinterpret_cast<const char*>(data), size);
    app_event_http(reply);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_app_startup();
    app_startup_interface_snackbar();  // no address to ask: no request goes out
    before = census();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    app->http_snackbar_news = request;
    deliver(data, size);
    FUZZ_REQUIRE(app->http_snackbar_news == noone);
    const int made = ds_list_size(app->snackbar_list);
    FUZZ_REQUIRE(made == instance_number(obj_snackbar));
    for (int i = 0; i < made; ++i) {
        const Snackbar& s = *rec<Snackbar>(ds_list_find_value(app->snackbar_list, i));
        FUZZ_REQUIRE(utf8_clean(s.label) && utf8_clean(s.description));
        if (s.snackbar_action1 == noone) continue;
        FUZZ_REQUIRE(s.snackbar_action1 == script_open_url.id());
        FUZZ_REQUIRE(!s.snackbar_action1_name.empty() && utf8_clean(s.snackbar_action1_name));
        FUZZ_REQUIRE(s.snackbar_action1_value.is_text() && web_address(s.snackbar_action1_value.text));
    }

    deliver(data, size);
    FUZZ_REQUIRE(ds_list_size(app->snackbar_list) == made);
    for (int i = 0; i < made; ++i) instance_destroy(ds_list_find_value(app->snackbar_list, i).id());
    ds_list_clear(app->snackbar_list);
    FUZZ_REQUIRE_CENSUS(before);
    return 0;
}
