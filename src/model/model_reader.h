// Reading a model file into the element tree. Every reader is lenient: a key that is absent, of
// another kind or not a finite number takes its default. A part or shape that lacks what it needs
// is refused with one log line; the refusal goes up through every enclosing reader, and the model
// root stops reading further parts, keeping those read before. The readers never destroy the
// decoded objects they are given: their caller does.
#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "util/json_reader.h"

// A new part under parent (the root, an import target or a part) from the part object, with its
// shapes and child parts; the caller appends it. noone, and nothing of it left, when refused.
int model_load_part(int parent, JsonRef part);
// A new shape under the part from the shape object, flagged for a vertex buffer; the caller
// appends it. noone, and nothing of it left, when refused.
int model_load_shape(int part, JsonRef shape);
// A "3d" plane of a model file, with what the geometry it generates depends on: the texture it
// shows (its own or the one it inherits) and its UV position, x and z size and hidden faces.
struct Plane3dNeed {
    // The name of the texture; with root_texture set, the model root's texture (the root's keys are
    // known only once the file is read).
    std::string texture;
    bool root_texture = false;
    double uv[2] = {}, size[2] = {};
    bool hide_front = false, hide_back = false;
    auto operator<=>(const Plane3dNeed&) const = default;
};

// What reading a model file makes at most: its parts and shapes, a texture for every texture
// key, and the "3d" planes' geometry. An open checks that they fit before it lets go of the open
// model.
struct ModelNeeds {
    std::int64_t records = 0, parts = 0, shapes = 0;
    std::int64_t planes = 0;  // the shapes of type "plane", flat or "3d"
    // Every texture name that reading makes a record of, with the "texture_scale" the record keeps
    // (the last one read).
    std::map<std::string, double> textures;
    // The root's texture name, when it has one that makes a record.
    std::optional<std::string> root_texture;
    // The "3d" planes, those alike counted together.
    std::map<Plane3dNeed, std::int64_t> planes_3d;
    // What the first pass decoded and keeps for read_into, until that ends.
    std::int64_t decoded_bytes = 0;
};

// A model file read in up to two passes over its bytes: the first checks the file and counts what
// reading it needs, decoding its parts into a tape and keeping the root's own values; read_into
// makes the parts from that tape. Where the tape would grow beyond tape_max, the first pass
// keeps none of it and read_into decodes the parts again, one at a time, so that a large
// file's whole decode never stands in memory.
class ModelFileRead {
public:
    static constexpr std::size_t read_tape_max = std::size_t(64) << 20;

    explicit ModelFileRead(const std::string& file, std::size_t tape_max = read_tape_max);
    ~ModelFileRead();
    ModelFileRead(const ModelFileRead&) = delete;
    ModelFileRead& operator=(const ModelFileRead&) = delete;

    // False when the file cannot be read, does not parse or holds no list of parts.
    bool valid() const;
    const ModelNeeds& needs() const { return needs_; }
    // Reads the model into the target: the model root (opening a model) or a new part element
    // (importing one; its name, texture, skin flag and scale land on it, not on the root). The
    // target's top-level parts are appended to its part list in file order, each sorted into
    // render_list by depth; every shape is flagged for a vertex buffer. noone when a part was
    // refused, or when the root has no "parts" list (then nothing is read); otherwise 0. The log
    // text of the refusal is kept in app->model_load_error ("" when none).
    int read_into(int target);
    // What read_into reads the parts from: each top-level part, decoded, in file order.
    void each_part(const std::function<void(JsonRef)>& each) const;

private:
    int buffer_;
    Value root_;
    ModelNeeds needs_;
    std::size_t parts_ = 0;
    // The first pass's decode and where each part starts in it, while kept.
    JsonTape tape_;
    std::vector<std::size_t> part_at_;
    bool kept_ = false;
};
