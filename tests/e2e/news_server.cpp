// The news server of the end-to-end tests: answers every request on 127.0.0.1 with the JSON of
// a file, or, with --never-answer, holds every connection without a word. It writes its port
// into a file once it listens, each request's target to standard output and "closed" there when
// the client gives up a held connection, and runs until SIGTERM or SIGINT.
//
//     news_server BODY_FILE PORT_FILE [--never-answer]
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "support/loopback_server.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: news_server BODY_FILE PORT_FILE [--never-answer]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool never = argc > 3 && std::string(argv[3]) == "--never-answer";

    // Blocked before the server's thread starts, so only sigwait takes them.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    LoopbackServer server([&](const std::string& target) {
        std::printf("%s\n", target.c_str());
        std::fflush(stdout);
        CannedReply reply;
        reply.body = body;
        reply.never_answer = never;
        return reply;
    });
    if (!server.listening()) {
        std::fprintf(stderr, "news_server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    {
        const std::string port_file = argv[2], part = port_file + ".part";
        std::ofstream(part) << server.port() << "\n";
        std::rename(part.c_str(), port_file.c_str());  // a reader never sees half of it
    }
    int closed = 0;
    const timespec look_again{0, 50000000};
    while (sigtimedwait(&ending, nullptr, &look_again) < 0) {
        for (; closed < server.held_closed(); ++closed) std::printf("closed\n");
        std::fflush(stdout);
    }
    return 0;
}
