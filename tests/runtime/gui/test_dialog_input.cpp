/*
 * Fills the SDL event queue with made-up presses and releases, shows a message and counts what is
 * still waiting. The first round lets a box be shown, with a zenity script that exits at once
 * placed first in PATH; the second takes the answer from a file. Environment variables choose
 * between the two, so they are set before the message and put back at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "runtime/window.h"
#include "support/test_support.h"

namespace {

// Zeroes the event and fills in just the fields its type needs. It returns void because ASSERT_EQ
// requires that; a failed push ends this function, not the calling test.
void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = SDL_GetTicks();
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window_handle()));
        e.key.keysym.scancode = SDL_SCANCODE_DELETE;
        e.key.keysym.sym = SDLK_DELETE;
    }
    if (type == SDL_TEXTINPUT) std::snprintf(e.text.text, sizeof e.text.text, "x");
    if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) e.button.button = SDL_BUTTON_LEFT;
    if (type == SDL_MOUSEWHEEL) e.wheel.y = 1;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A null buffer makes SDL count the matching events and leave them in the queue, so looking does
// not disturb later checks.
int waiting(Uint32 type) { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type); }

}  // namespace

// Keys and clicks that reached the window while a box or dialog had the input are not acted on
// once it closes; what went up still arrives. A scripted answer shows nothing and takes nothing.
TEST(DialogInput, ABoxShownTakesThePressesThatCameMeanwhile) {
    ASSERT_TRUE(window_startup("test"));
    const std::string bin = test_temp_folder(), answers = test_temp_folder() + "answers.txt";
    file_write_text(bin + "zenity", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(bin + "zenity", std::filesystem::perms::owner_all);
    file_write_text(answers, "ok\n");
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    setenv("KELVORA_NO_SDL_BOX", "1", 1);

    const Uint32 presses[] = {SDL_KEYDOWN, SDL_TEXTINPUT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEWHEEL};
    for (const bool scripted : {false, true}) {
        if (scripted) setenv("KELVORA_DIALOG_ANSWERS", answers.c_str(), 1);
        else unsetenv("KELVORA_DIALOG_ANSWERS");
        dialog_answers_reload();
        // Pumping first brings events still held by the system into the queue, so that the flush
        // drops them too and the counts start at zero.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (Uint32 type : presses) push(type);
        push(SDL_MOUSEBUTTONUP);
        push(SDL_KEYUP);
        ::testing::internal::CaptureStderr();
        show_message("Saved.");
        ::testing::internal::GetCapturedStderr();
        for (Uint32 type : presses) EXPECT_EQ(waiting(type), scripted ? 1 : 0) << "scripted " << scripted << " " << type;
        EXPECT_EQ(waiting(SDL_MOUSEBUTTONUP), 1) << scripted;
        EXPECT_EQ(waiting(SDL_KEYUP), 1) << scripted;
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    unsetenv("KELVORA_DIALOG_ANSWERS");
    dialog_answers_reload();
    unsetenv("KELVORA_NO_SDL_BOX");
    setenv("PATH", old_path.c_str(), 1);
}
