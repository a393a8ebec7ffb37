// A loopback HTTP server for tests: it listens on 127.0.0.1 at a free port and, on a thread of
// its own, answers each request with the reply its handler gives for the request's target
// ("/news?app=kv&version=1.0.0").
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct CannedReply {
    int status = 200;
    std::string body;
    bool content_length = true;  // false: the body ends with the connection
    bool never_answer = false;   // reads the request and holds the connection without a word
    std::string raw;             // when set, sent as it stands instead (a hand-made response)
};

inline CannedReply canned(int status, std::string body, bool content_length = true) {
    CannedReply r;
    r.status = status;
    r.body = std::move(body);
    r.content_length = content_length;
    return r;
}

class LoopbackServer {
public:
    using Handler = std::function<CannedReply(const std::string& target)>;
    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool listening() const { return listen_fd_ >= 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string base() const;
    // The targets of the requests received so far, in order.
    std::vector<std::string> targets() const;
    // How many held connections the client has closed.
    int held_closed() const;

private:
    void run();
    void serve(int fd);

    Handler handler_;
    int listen_fd_ = -1, port_ = 0;
    int wake_[2] = {-1, -1};
    std::vector<int> held_;  // server thread only
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    int held_closed_ = 0;
    std::thread thread_;
};

// A port of 127.0.0.1 that nothing listens on: a connection to it is refused.
int loopback_refused_port();
