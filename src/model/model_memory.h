// What a model costs in memory: the estimate of a model file before it is read, from the file's
// own figures (its parts and shapes, its images' sizes from their headers, the geometry its "3d"
// planes generate), and the same count of the open model.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

struct ModelNeeds;

// What each kind costs: the peak growth of the resident set of the release program, in a fresh
// process, from before the open to after the frames that build and draw all of it, measured with
// bench/bench_open_memory.cpp on the software renderer (which keeps GPU copies in main memory).
// Each constant stands a little above its figure: the estimate may be high, never low.
//
// Each part and shape also has the room the timed backup keeps for its snapshot of the model
// from its first backup on: 144 bytes (model_writer's ModelSnapshot), counted in each below.
// A part: measured 1,357 to 1,360 bytes (100,000 parts without shapes).
constexpr std::int64_t memory_bytes_per_part = 1550;
// A shape, its share of its part's batches included (100,000 parts of 3, less the parts): a
// block, measured 2,440 to 2,446 bytes; a plane, 1,863 to 1,869 (a "3d" one adds its geometry).
constexpr std::int64_t memory_bytes_per_block = 2750;
constexpr std::int64_t memory_bytes_per_plane = 2150;
// A texture image: its pixels as held (the image squared, 4 bytes a pixel) and its GPU copy
// (padded to powers of two; counted whatever the driver, as a software renderer or a GPU that
// shares main memory keeps it there), both with 1/32 more for what another driver's layout may
// add, and this for its record and the rest. Measured: 4 names of an 8192 x 8192 PNG, 536.9 MB
// each, counted 553.7 MB; 40 names of a 1000 x 600 PNG (squared to 1000, 1024 on the GPU),
// 8.26 MB each, counted 8.55 MB.
constexpr std::int64_t memory_bytes_per_texture = 96 * 1024;
// A vertex of a "3d" plane's geometry: the program's copy and the driver's (32 bytes each), the
// room their growth leaves and the batch drawing it. Measured 95.1 bytes (1 and 8 planes over a
// 512 x 512 checkerboard, 4.7 million vertices each).
constexpr std::int64_t memory_bytes_per_plane_3d_vertex = 100;
// Room kept for the program to go on after an open: frames, the undo of a large edit, a save. Where
// less than four times as much is available, a quarter of it.
constexpr std::int64_t memory_margin = std::int64_t(256) << 20;

struct MemoryEstimate {
    std::int64_t bytes = 0;
    // Of bytes, what is held only for a while: the largest image's file and decode while it
    // loads, with the model file's decode while its parts are read, and the largest "3d" plane's
    // build.
    std::int64_t passing = 0;
    // The texture names whose images are larger than the program draws (texture_side_max): they
    // are not decoded, a placeholder stands in.
    std::vector<std::string> too_large;
};

// What reading the model of the needs will take, its images read from folder (their headers,
// and the images of "3d" planes, decoded one at a time to count their faces). Texture names that
// a record of the open model holds cost nothing when importing, and their images are those of
// the records. When the rest passes limit, the planes are left out.
MemoryEstimate model_memory_needed(const ModelNeeds& needs, const std::string& folder, bool importing = false,
                                   std::int64_t limit = std::numeric_limits<std::int64_t>::max());
// What the open model holds, counted as the estimate counts it: an open gives it back before it
// reads the new model.
std::int64_t model_memory_held();
// A size for a person: "850 MB", "3.4 GB".
std::string memory_text(std::int64_t bytes);
