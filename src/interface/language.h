// Language files: JSON objects whose members are texts or groups (a member whose name holds
// "/"), read into the text maps of bridge/texts.h.
#pragma once
#include <string>

#include "runtime/value.h"

// Reads a language file into the map (cleared first), flattening groups: the members of a group
// get its name, first "/" removed, in front of theirs. A number or true/false is kept as its
// text; a member that holds no text (null, a list, an object under a plain name) is left out
// with a line in the log. A translation that lacks English texts is reported in the log and a
// box, unless skip_check is set.
void language_load(const std::string& filename, int map, bool skip_check = false);
// Adds every text of the decoded object to the map under prefix + flattened key. types is the
// reader's type map of the decoded tree, which tells null and true/false from numbers; without
// one every number is kept as a number's text.
void language_load_map(const std::string& prefix, const Value& source, int map, int types = noone);
