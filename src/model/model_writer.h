// Writing the model tree as a model file (.ormodel, also templates and backups) through the JSON
// writer. Orrelan reads these files too, so keys, their order and their forms never change.
// Points go out in index order x, y, z (z up), with no exchange; only the bend axis words and
// the wind limits use Orrelan's naming, in which y is up.
//
// The text is made in two steps: a snapshot of what the file holds is taken from the records,
// and the text is made from the snapshot alone. The snapshot is cheap next to the text, and
// making the text reads no record, so a backup takes the snapshot on the main thread, a slice a
// frame, and makes the text on a thread of its own while the model goes on changing.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

// What the model file holds, as the records had it when it was taken.
struct ModelSnapshot;

// An empty snapshot.
std::shared_ptr<ModelSnapshot> model_snapshot_new();
// Takes the snapshot of the open model into s, in the room s already has where it suffices;
// reads the records, so on the main thread only.
void model_snapshot_take(ModelSnapshot& s);
// The same snapshot taken a slice at a time: begin starts it over, and each step takes up to so
// many more parts and shapes, true once the snapshot is whole. The model must not change between
// the calls: a caller whose model did begins again.
void model_snapshot_begin(ModelSnapshot& s);
bool model_snapshot_step(ModelSnapshot& s, std::size_t elements);
// The step's count that takes all the rest at once.
constexpr std::size_t model_snapshot_rest = std::size_t(-1);
// Whether s has the room a model of that many parts and shapes likely takes.
bool model_snapshot_has_room(const ModelSnapshot& s, std::size_t elements);
// Makes that room and writes it once; touches no record, so on any thread.
void model_snapshot_prepare(ModelSnapshot& s, std::size_t elements);
// The file's text from the snapshot; reads nothing else, on any thread.
std::string model_snapshot_text(const ModelSnapshot& s);
// The whole model's text, from a snapshot taken now.
std::string model_save_text();
// What a texture's image size is divided by for the "texture_size" a file holds: its scale as
// the file holds it, or 1 where that is 0 or less.
double texture_size_scale(double scale);
