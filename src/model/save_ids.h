// Save ids: texts that name the model root ("root"), an element or a texture for as long as the
// record lives, so undo records can refer to records that are destroyed and made again.
#pragma once
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/records.h"
#include "runtime/value.h"

// A text of up to 16 characters kept in place, and a longer one, or one holding a zero
// character (as a file or a test may give), in a string of its own: the ids the program draws are
// 16 characters, and a large model keeps hundreds of thousands of them in records and copies.
class ShortText {
public:
    ShortText() = default;
    ShortText(const ShortText&) = delete;
    ShortText& operator=(const ShortText&) = delete;
    ~ShortText() { delete outside(); }

    void assign(std::string_view text);
    std::string_view view() const {
        if (const std::string* long_text = outside()) return *long_text;
        const void* end = std::memchr(chars_, 0, sizeof chars_);
        return {chars_, end ? std::size_t(static_cast<const char*>(end) - chars_) : sizeof chars_};
    }
    bool empty() const { return chars_[0] == 0 && chars_[1] == 0; }

private:
    // chars_ holds the text, padded with zeros, when it fits and has no zero; else chars_[0] is 0,
    // chars_[1] is 1 and the last 8 bytes point to the string. All zeros: the empty text.
    const std::string* outside() const {
        if (chars_[0] != 0 || chars_[1] != 1) return nullptr;
        const std::string* text;
        std::memcpy(&text, chars_ + 8, sizeof text);
        return text;
    }

    char chars_[16]{};
};

// A record's save id. Every assignment keeps the lookup index in step, so a record given its old
// id back (by undo) is found by it at once. Belongs to one record and is never copied.
class SaveId {
public:
    explicit SaveId(const Record* owner) : owner_(owner) {}
    SaveId(const SaveId&) = delete;
    SaveId& operator=(const SaveId&) = delete;
    ~SaveId();

    SaveId& operator=(std::string_view text);
    SaveId& operator=(const std::string& text) { return *this = std::string_view(text); }
    SaveId& operator=(const char* text) { return *this = std::string_view(text); }
    std::string_view view() const { return text_.view(); }
    std::string str() const { return std::string(view()); }
    const Record* owner() const { return owner_; }
    operator std::string() const { return str(); }
    bool empty() const { return text_.empty(); }
    bool operator==(std::string_view text) const { return view() == text; }
    bool operator==(const std::string& text) const { return view() == text; }
    bool operator==(const char* text) const { return view() == text; }

private:
    const Record* owner_;
    ShortText text_;
};

// The seed of the next save id; undo puts it back so ids made afterwards repeat.
extern double save_id_seed;

// A new id of 16 digits and capitals that no root, element or texture has; advances the seed by 1.
std::string save_id_create();
// While one lives, save_id_create only advances the seed and gives "": the records made meanwhile
// get back ids kept from before, so drawing new ones would be thrown away. When the outermost goes,
// the last of the skipped draws is made, so the seed and the random state end as every draw would
// have left them. Nests.
class SaveIdsKept {
public:
    SaveIdsKept();
    ~SaveIdsKept();
    SaveIdsKept(const SaveIdsKept&) = delete;
    SaveIdsKept& operator=(const SaveIdsKept&) = delete;
};

// The model root, element or texture with this id; noone for "", a number or an unknown id.
int save_id_find(const Value& id);
int save_id_find(const std::string& id);
int save_id_find(std::string_view id);
int save_id_find(const char* id);
// The record's save id; "" for noone, a destroyed record or one that has none.
std::string save_id_get(const Value& record);
std::string save_id_get(int record);
