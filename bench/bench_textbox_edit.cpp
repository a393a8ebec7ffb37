#include <benchmark/benchmark.h>

#include <string>

#include "ui/textbox/textbox_edit.h"
#include "ui/textbox/textbox_lines.h"

namespace {

// A multi-line box of the given number of lines of 40 characters, the caret on its last line.
void long_box(Textbox& tbx, TextboxState& s, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += std::string(40, 'a' + char(i % 26)) + (i + 1 < lines ? "\n" : "");
    tbx.text = text;
    textbox_lines_from_text(tbx);
    s.textbox_select_mouseline = s.textbox_select_startline = s.textbox_select_endline = lines - 1;
    s.textbox_select_mousepos = s.textbox_select_startpos = s.textbox_select_endpos = 20;
}

}  // namespace

// A typed character and a Backspace at the end of a long text: each finds the caret's place in
// the text by one pass over the lines above it.
static void BM_TypeAtTheEndOfALongText(benchmark::State& state) {
    Textbox tbx;
    TextboxState s;
    long_box(tbx, s, int(state.range(0)));
    // The edit may change the text it is given, so each pass gets fresh copies; assigning a
    // literal here instead trips a false -Wrestrict in GCC 12's string.
    const std::string typed = "x";
    std::string insert;
    for (auto _ : state) {
        insert = typed;
        textbox_edit(tbx, s, insert, textbox_delete_none);
        insert.clear();
        textbox_edit(tbx, s, insert, textbox_delete_back);
    }
}
BENCHMARK(BM_TypeAtTheEndOfALongText)->Arg(100)->Arg(2000);

// A paste of as many lines as the box holds, at its first line, then its removal as a
// selection: the later lines move once each way.
static void BM_PasteManyLinesAtTheTop(benchmark::State& state) {
    const int lines = int(state.range(0));
    Textbox tbx;
    TextboxState s;
    long_box(tbx, s, lines);
    std::string paste;
    for (int i = 0; i < lines; ++i) paste += "pasted line\n";
    std::string insert;
    for (auto _ : state) {
        s.textbox_select_mouseline = s.textbox_select_startline = s.textbox_select_endline = 0;
        s.textbox_select_mousepos = s.textbox_select_startpos = s.textbox_select_endpos = 0;
        textbox_edit(tbx, s, insert = paste, textbox_delete_none);
        s.textbox_select_startline = s.textbox_select_startpos = 0;
        textbox_edit(tbx, s, insert = "", textbox_delete_selection);
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_PasteManyLinesAtTheTop)->Arg(100)->Arg(2000);
