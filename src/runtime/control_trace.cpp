/*
 * Gathers one text line per control in a shared buffer and, at the end of a pass, writes a header
 * and that buffer to a temporary file that is renamed over the trace. Frame begin empties the
 * buffer but frame end leaves it filled, so a pass without a frame begin writes the same lines
 * again under its own number.
 */
#include "runtime/control_trace.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "runtime/frame_loop.h"
#include "runtime/input_queue.h"

bool control_trace_on = false;

namespace {

std::string trace_path, trace_temp;
// Keeps its capacity from frame to frame.
std::string lines;

void add_number(double v) {
    char buf[400];  // room for the largest double in fixed notation
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (ec == std::errc()) lines.append(buf, end);
}

}  // namespace

void control_trace_add(std::string_view name, double x, double y, double w, double h) {
    for (char c : name) lines += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    for (double v : {x, y, w, h}) {
        lines += '\t';
        add_number(v);
    }
    lines += '\n';
}

void control_trace_startup() {
    const char* path = std::getenv("KELVORA_CONTROL_TRACE");
    control_trace_set_file(path ? path : "");
}

void control_trace_set_file(const std::string& path) {
    trace_path = path;
    // Beside the trace itself, so that the rename stays within one directory.
    trace_temp = path.empty() ? "" : path + ".tmp";
    control_trace_on = !path.empty();
    lines.clear();
}

void control_trace_frame_begin() { lines.clear(); }

void control_trace_frame_end() {
    if (!control_trace_on) return;
    // A trace that cannot be written is left as it was; the program runs on.
    std::FILE* f = std::fopen(trace_temp.c_str(), "wb");
    if (!f) return;
    char header[48] = "#frame\t";
    char* end = std::to_chars(header + 7, header + 30, frames_run).ptr;
    if (const int waiting = input_queue_waiting(); waiting > 0) {
        *end++ = '\t';
        // The last byte of header is held back for the line feed, so the digits end at header + 47
        // at most.
        end = std::to_chars(end, header + sizeof header - 1, waiting).ptr;
    }
    *end++ = '\n';
    const std::size_t header_size = std::size_t(end - header);
    const bool written = std::fwrite(header, 1, header_size, f) == header_size &&
                         std::fwrite(lines.data(), 1, lines.size(), f) == lines.size();
    // Closing writes out what is still buffered and can fail after both fwrite calls succeeded, so
    // its result counts too.
    if (std::fclose(f) == 0 && written)
        std::rename(trace_temp.c_str(), trace_path.c_str());
    else
        std::remove(trace_temp.c_str());
}
