// Save ids: texts that name the model root ("root"), an element or a texture for as long as the
// record lives, so undo records can refer to records that are destroyed and made again.
#pragma once
#include <string>

#include "runtime/records.h"
#include "runtime/value.h"

// A record's save id. Every assignment keeps the lookup index in step, so a record given its old
// id back (by undo) is found by it at once. Belongs to one record and is never copied.
class SaveId {
public:
    explicit SaveId(const Record* owner) : owner_(owner) {}
    SaveId(const SaveId&) = delete;
    SaveId& operator=(const SaveId&) = delete;
    ~SaveId();

    SaveId& operator=(const std::string& text);
    const std::string& str() const { return text_; }
    const Record* owner() const { return owner_; }
    operator const std::string&() const { return text_; }
    bool operator==(const std::string& text) const { return text_ == text; }

private:
    const Record* owner_;
    std::string text_;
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
int save_id_find(const char* id);
// The record's save id; "" for noone, a destroyed record or one that has none.
std::string save_id_get(const Value& record);
std::string save_id_get(int record);
