#include "runtime/dialogs.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/files.h"
#include "runtime/hook.h"
#include "runtime/input_queue.h"
#include "runtime/system_keys.h"
#include "runtime/text.h"
#include "runtime/window.h"

namespace {

struct Answers {
    bool loaded = false;
    bool scripted = false;
    std::vector<std::string> lines;
    std::size_t next = 0;
};

Answers answers;

void answers_load() {
    answers = Answers{};
    answers.loaded = true;
    const char* file = std::getenv("KELVORA_DIALOG_ANSWERS");
    if (!file || !*file) return;
    // Scripted even when the file cannot be read: a scripted run must never block on a box.
    answers.scripted = true;
    std::string text;
    if (!file_read_text(file, text)) return;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) answers.lines.push_back(line);
        start = end + 1;
    }
}

bool scripted() {
    if (!answers.loaded) answers_load();
    return answers.scripted;
}

// The next queued answer, or "" past the last one.
std::string answer_take() {
    if (answers.next >= answers.lines.size()) return "";
    return answers.lines[answers.next++];
}

void answer_report(const char* kind, const std::string& caption, const std::string& text,
                   const std::string& answer) {
    std::fprintf(stderr, "[%s] %s: %s -> %s\n", kind, caption.c_str(), text.c_str(),
                 answer.empty() ? "(none)" : answer.c_str());
    std::fflush(stderr);
}

struct FilterPair {
    std::string description;
    std::vector<std::string> masks;
};

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<FilterPair> filter_parse(const std::string& filter) {
    std::vector<FilterPair> pairs;
    std::vector<std::string> parts = split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterPair pair{trim(parts[i]), {}};
        for (const std::string& mask : split(parts[i + 1], ';'))
            if (std::string m = trim(mask); !m.empty()) pair.masks.push_back(m);
        if (!pair.masks.empty()) pairs.push_back(pair);
    }
    return pairs;
}

// ".ormodel" from a first mask "*.ormodel"; "" when the first mask names no plain extension.
std::string filter_first_extension(const std::string& filter) {
    std::vector<FilterPair> pairs = filter_parse(filter);
    if (pairs.empty()) return "";
    const std::string& mask = pairs[0].masks[0];
    if (mask.size() < 3 || mask.compare(0, 2, "*.") != 0) return "";
    if (mask.find_first_of("*?[", 2) != std::string::npos) return "";
    return mask.substr(1);
}

// Whether a file name ends in what a person takes for its type: a dot, then letters and digits,
// a letter among them ("robot.txt", "a.mp3"), where "Robot v1.2" or "house 2.0 final" has none.
bool has_extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return false;
    bool letter = false;
    for (std::size_t i = dot + 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) return false;
        letter = letter || std::isalpha(c);
    }
    return letter;
}

// The chosen name with the extension added when it has none; a dot in a folder's name or a
// version number in the file's own does not count as one.
std::string with_extension(const std::string& path, const std::string& ext) {
    if (path.empty() || ext.empty() || has_extension(filename_name(path))) return path;
    return path + ext;
}

// The name a save dialog offers: never a hidden file, and ending in the filter's extension when
// the name itself ends in what passes for another ("Knight.v2"), so that taking the offer as it
// stands writes a file of the filter's type.
std::string offered_name(std::string name, const std::string& ext) {
    name.erase(0, name.find_first_not_of('.'));
    if (ext.empty() || !has_extension(name)) return name;
    const bool same = name.size() >= ext.size() && std::equal(ext.rbegin(), ext.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return same ? name : name + ext;
}

// The environment of a zenity child: ours, with a dismissed box told apart from a failed one.
std::vector<std::string> zenity_environment() {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("ZENITY_ESC=", 0) == 0 || entry.rfind("DIALOG_ESC=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("ZENITY_ESC=" + std::to_string(zenity_dismissed_status));
    return env;
}

// Runs the program (found on PATH, no shell) and collects its standard output; its exit status,
// or -1 when it could not be run or did not end normally.
int run_capture(const std::vector<std::string>& args, std::string& out) {
    std::vector<char*> argv, envp;
    std::vector<std::string> copies = args, env = zenity_environment();
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int pipe_fd[2];
    if (pipe2(pipe_fd, O_CLOEXEC) != 0) return -1;
    pid_t child = fork();
    if (child < 0) {
        close(pipe_fd[0]);
        close(pipe_fd[1]);
        return -1;
    }
    if (child == 0) {
        dup2(pipe_fd[1], STDOUT_FILENO);
        // The toolkit's warnings are no concern of ours.
        int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null_fd >= 0) {
            dup2(null_fd, STDIN_FILENO);
            dup2(null_fd, STDERR_FILENO);
        }
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipe_fd[1]);
    char chunk[4096];
    for (;;) {
        ssize_t n = read(pipe_fd[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(chunk, std::size_t(n));
    }
    close(pipe_fd[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string zenity_file(bool save, const std::string& filter, const std::string& name,
                        const std::string& folder, const std::string& title) {
    std::vector<std::string> args = zenity_file_arguments(save, filter, name, folder, title);
    args.insert(args.begin(), "zenity");
    std::string out;
    if (run_capture(args, out) != 0) return "";
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// The toolkit matches masks by letter case, the filters are meant without: "*.png" must also
// show "A.PNG".
std::string mask_any_case(const std::string& mask) {
    std::string out;
    for (char c : mask) {
        char lower = char(std::tolower(static_cast<unsigned char>(c)));
        char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (lower == upper) out += c;
        else out += std::string("[") + lower + upper + "]";
    }
    return out;
}

bool is_answer_word(const std::string& a) { return a == "yes" || a == "no" || a == "ok" || a == "cancel"; }

std::string scripted_file(const char* kind, const std::string& filter, const std::string& title) {
    std::string a = answer_take();
    answer_report(kind, title, filter, a);
    return is_answer_word(a) ? "" : a;
}

SDL_Window* parent_window() { return static_cast<SDL_Window*>(window_handle()); }

bool sdl_box_fails() {
    const char* off = std::getenv("KELVORA_NO_SDL_BOX");
    return off && *off;
}

QuestionAnswer sdl_question(const std::string& caption, const std::string& text) {
    if (sdl_box_fails()) return QuestionAnswer::unshown;
    // Escape and the close button give an id of neither button.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {0, 0, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = parent_window();
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int hit = -1;
    if (SDL_ShowMessageBox(&box, &hit) != 0) return QuestionAnswer::unshown;
    return hit == 1 ? QuestionAnswer::yes : hit == 0 ? QuestionAnswer::no : QuestionAnswer::dismissed;
}

QuestionAnswer zenity_question(const std::string& caption, const std::string& text) {
    std::vector<std::string> args = zenity_box_arguments(true, caption, text);
    args.insert(args.begin(), "zenity");
    std::string out;
    int status = run_capture(args, out);
    return zenity_question_answer(status, out);
}

bool zenity_message(const std::string& caption, const std::string& text) {
    std::vector<std::string> args = zenity_box_arguments(false, caption, text);
    args.insert(args.begin(), "zenity");
    std::string out;
    int status = run_capture(args, out);
    return status == 0 || status == zenity_dismissed_status;
}

}  // namespace

std::vector<std::string> zenity_file_arguments(bool save, const std::string& filter, const std::string& name,
                                               const std::string& folder, const std::string& title) {
    std::vector<std::string> args = {"--file-selection", "--title=" + title};
    if (save) {
        args.push_back("--save");
        args.push_back("--confirm-overwrite");
    }
    std::string start;
    if (!folder.empty() && directory_exists(folder)) {
        start = folder;
        if (start.back() != '/') start += '/';
    }
    start += name;
    if (!start.empty()) args.push_back("--filename=" + start);
    for (const FilterPair& pair : filter_parse(filter)) {
        std::string masks;
        for (const std::string& m : pair.masks) {
            if (!masks.empty()) masks += ' ';
            masks += mask_any_case(m);
        }
        args.push_back("--file-filter=" + pair.description + " | " + masks);
    }
    return args;
}

void dialog_answers_reload() { answers_load(); }

std::string box_text_lines(std::string_view text, std::size_t most) {
    std::string out;
    out.reserve(text.size() + text.size() / std::max<std::size_t>(most, 1));
    std::size_t count = 0;                  // characters on the line so far
    std::size_t space = std::string::npos;  // in out: the line's last space
    // In out: just after the line's last "/" (not its first character), so a path breaks between
    // its folders rather than inside a name.
    std::size_t slash = std::string::npos;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = utf8_char(text, at);
        const std::size_t size = std::max<std::size_t>(c.size, 1);
        const bool full = count >= most;
        if (c.code == '\n' || (full && c.code == ' ')) {
            // A space where the line is full ends it itself.
            out += '\n';
            count = 0;
            space = slash = std::string::npos;
            at += size;
            continue;
        }
        if (full) {
            // The line ends at whichever of the two comes later.
            std::size_t line_start = out.size() + 1;
            if (slash != std::string::npos && (space == std::string::npos || slash > space)) {
                out.insert(slash, 1, '\n');
                line_start = slash + 1;
            } else if (space != std::string::npos) {
                out[space] = '\n';
                line_start = space + 1;
            } else {
                out += '\n';
            }
            // The characters after the break go on the new line.
            count = std::size_t(string_length(std::string_view(out).substr(line_start)));
            space = slash = std::string::npos;
        }
        if (c.code == ' ') space = out.size();
        out.append(text.substr(at, size));
        ++count;
        if (c.code == '/' && count > 1) slash = out.size();
        at += size;
    }
    return out;
}

void (*message_unshown_hook)(const std::string& caption, const std::string& text) = nullptr;

std::vector<std::string> zenity_box_arguments(bool question, const std::string& caption, const std::string& text) {
    // Texts are file names and translations, never markup. They come broken into lines that fit
    // (box_text_lines): wrapped again at zenity's own width they would break twice, unevenly.
    std::vector<std::string> args = {question ? "--question" : "--info", "--title=" + caption, "--text=" + text,
                                     "--no-markup", "--no-wrap"};
    if (question) {
        // Buttons of our own print their label, so a dismissed box is not taken for a "No".
        args.push_back("--switch");
        args.push_back("--extra-button=Yes");
        args.push_back("--extra-button=No");
    }
    return args;
}

QuestionAnswer zenity_question_answer(int status, const std::string& out) {
    std::string said = out;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    if (said == "Yes") return QuestionAnswer::yes;
    if (said == "No") return QuestionAnswer::no;
    return status == zenity_dismissed_status ? QuestionAnswer::dismissed : QuestionAnswer::unshown;
}

namespace {

// The presses that reached the window while a box or dialog was up, or that still waited for
// their frame when it came up: keys typed, buttons pressed on the window that did not answer, the
// second click of a double click that closed the dialog. What went up and where the mouse went
// are kept.
void drop_presses_meanwhile() {
    if (window_exists()) {
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_KEYDOWN);
        SDL_FlushEvents(SDL_TEXTEDITING, SDL_TEXTINPUT);
        SDL_FlushEvent(SDL_TEXTEDITING_EXT);
        SDL_FlushEvent(SDL_MOUSEBUTTONDOWN);
        SDL_FlushEvent(SDL_MOUSEWHEEL);
    }
    input_queue_drop_presses();
}

// The box or dialog had the keyboard and the mouse while the program waited: what they did then
// was not meant for the window. A scripted answer shows nothing, and takes nothing from it.
struct DialogWait {
    bool shown = false;
    DialogWait() = default;
    DialogWait(const DialogWait&) = delete;
    DialogWait& operator=(const DialogWait&) = delete;
    ~DialogWait() {
        if (shown) drop_presses_meanwhile();
        system_keys_dialog_done();
    }
};

}  // namespace

void show_message(const std::string& text) {
    DialogWait wait;
    std::string caption = window_get_caption();
    if (scripted()) {
        answer_report("message", caption, text, answer_take());
        return;
    }
    wait.shown = true;
    const std::string lines = box_text_lines(text);
    if (!sdl_box_fails() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), lines.c_str(), parent_window()) == 0)
        return;
    if (zenity_message(caption, lines)) return;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    hook_call(message_unshown_hook, "message_unshown_hook", caption, text);
}

QuestionAnswer ask_question(const std::string& text) {
    DialogWait wait;
    std::string caption = window_get_caption();
    if (scripted()) {
        std::string a = answer_take();
        answer_report("question", caption, text, a);
        return a == "yes" ? QuestionAnswer::yes : a == "cancel" ? QuestionAnswer::dismissed : QuestionAnswer::no;
    }
    wait.shown = true;
    const std::string lines = box_text_lines(text);
    QuestionAnswer answer = sdl_question(caption, lines);
    if (answer == QuestionAnswer::unshown) answer = zenity_question(caption, lines);
    if (answer == QuestionAnswer::unshown)
        std::fprintf(stderr, "%s: %s (could not be asked)\n", caption.c_str(), text.c_str());
    return answer;
}

bool show_question(const std::string& text) { return ask_question(text) == QuestionAnswer::yes; }

std::string get_open_filename_ext(const std::string& filter, const std::string& name,
                                  const std::string& folder, const std::string& title) {
    DialogWait wait;
    if (scripted()) return scripted_file("open dialog", filter, title);
    wait.shown = true;
    return zenity_file(false, filter, name, folder, title);
}

std::string get_save_filename_ext(const std::string& filter, const std::string& name,
                                  const std::string& folder, const std::string& title,
                                  const ReplaceQuestion& ask_replace) {
    DialogWait wait;
    std::string ext = filter_first_extension(filter);
    std::string suggested = offered_name(name, ext), start = folder;
    for (;;) {
        // A queued answer stands for what the dialog returns, its own confirmation included.
        const bool asked = !scripted();
        wait.shown = wait.shown || asked;
        std::string chosen = asked ? zenity_file(true, filter, suggested, start, title)
                                   : scripted_file("save dialog", filter, title);
        if (chosen.empty()) return "";
        std::string path = with_extension(chosen, ext);
        // The dialog confirmed the name it returned, not the one with the extension added.
        if (path == chosen || !(file_exists(path) || directory_exists(path))) return path;
        if (ask_replace && ask_replace(path)) return path;
        suggested = filename_name(path);
        start = filename_path(path);
    }
}

std::string get_save_filename_ext(const std::string& filter, const std::string& name,
                                  const std::string& folder, const std::string& title) {
    return get_save_filename_ext(filter, name, folder, title, [](const std::string& path) {
        return show_question("A file named \"" + filename_name(path) + "\" already exists. Do you want to replace it?");
    });
}
