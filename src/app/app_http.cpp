#include "app/app_http.h"

#include <string>
#include <string_view>

#include "app/app.h"
#include "app/snackbars.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "runtime/containers.h"
#include "runtime/json_decode.h"
#include "ui/panels/snackbar.h"
#include "util/strings.h"

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A control character (C0, DEL, or C1 in UTF-8) could end the address early in the opener or
// hide a second line in it.
bool has_control(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return true;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    }
    return false;
}

// The reply comes from the network: its link goes to the system opener only as a web address,
// never as a local file or another scheme.
bool web_address(std::string_view url) {
    return (starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://")) && !has_control(url);
}

// The text under key, or null when it is missing or not a text.
const std::string* member_text(int map, std::string_view key) {
    const Value* v = ds_map_find_text(map, key);
    return v && v->is_text() ? &v->str() : nullptr;
}

void news_entry(const Value& entry, int index) {
    const std::string *title = nullptr, *text = nullptr, *button = nullptr, *url = nullptr;
    if (entry.is_map()) {
        title = member_text(entry.id(), "title");
        text = member_text(entry.id(), "text");
        button = member_text(entry.id(), "button");
        url = member_text(entry.id(), "buttonurl");
    }
    if (!title || !text || !button || !url) {
        log("Skipped news entry", index);
        return;
    }
    Snackbar* s = rec<Snackbar>(snackbar_news());
    if (!s) return;
    s->label = *title;
    s->description = *text;
    if (button->empty() || !web_address(*url)) {
        log("Refused news link", index);
        return;
    }
    s->snackbar_action1 = script_open_url;
    // The caption is one line on its button: a control character in it is a space.
    s->snackbar_action1_name = *button;
    string_controls_to_spaces(s->snackbar_action1_name);
    s->snackbar_action1_value = *url;
}

}  // namespace

void app_event_http(const AsyncReply& reply) {
    InterfaceState& ui = *app;
    if (reply.id != ui.http_snackbar_news) return;
    if (reply.status >= 1) return;  // still arriving
    ui.http_snackbar_news = noone;
    if (reply.status != 0 || reply.http_status != 200) return;
    log(reply.result);
    const int map = json_decode(reply.result);
    if (!ds_map_exists_id(map)) {
        log("Failed to decode");
        return;
    }
    // The first entry is raised first, so it ends up highest in the stack.
    if (const Value* entries = ds_map_find_text(map, "default"); entries && entries->is_list()) {
        const int list = entries->id();
        for (int i = 0; i < ds_list_size(list); ++i) news_entry(ds_list_find_value(list, i), i);
    }
    ds_map_destroy(map);
}
