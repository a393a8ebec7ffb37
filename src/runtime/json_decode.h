// Decoding of JSON text received from elsewhere (the news reply) into runtime maps and lists.
#pragma once
#include <string_view>

// Nesting deeper than this is not accepted.
constexpr int json_decode_depth_limit = 64;

// The text as a runtime map: an object becomes the map itself, an array becomes a list under the
// key "default". Texts, numbers, booleans (1 and 0) and null (undefined) become plain entries;
// nested objects and arrays become maps and lists owned by the root, so destroying the root
// frees the whole tree. -1 when the text is not one complete JSON object or array (trailing
// text, invalid UTF-8 and nesting beyond the limit included). A code 0 in a text adds nothing.
int json_decode(std::string_view text);
