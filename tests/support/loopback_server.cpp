#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

int listen_on_loopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// The request's head, up to its empty line; what arrives within two seconds.
std::string read_head(int fd) {
    std::string head;
    char buf[4096];
    // The whole head is searched each time, so an empty line split between two recv calls is still
    // found.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, std::size_t(n));
    }
    return head;
}

void send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE
        // and end the test program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client gave up
        sent += std::size_t(n);
    }
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listen_fd_ = listen_on_loopback(port_);
    if (listen_fd_ < 0 || ::pipe2(wake_, O_CLOEXEC) != 0) return;
    // Started last, because run() reads the descriptors without a lock.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    if (thread_.joinable()) {
        const char stop = 0;
        (void)!::write(wake_[1], &stop, 1);
        // The thread must be gone before the descriptors it polls are closed.
        thread_.join();
    }
    for (int fd : {listen_fd_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> LoopbackServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

int LoopbackServer::held_closed() const {
    std::lock_guard lock(mutex_);
    return held_closed_;
}

void LoopbackServer::run() {
    for (;;) {
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
        // Rebuilt every round, as serve() may have added a connection; held ones start at index 2.
        for (int fd : held_) fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) break;
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            char byte;
            // A byte from the client is dropped and the connection stays held; 0 or an error means
            // it has closed.
            if (::recv(fds[i].fd, &byte, 1, 0) > 0) continue;
            ::close(fds[i].fd);
            std::erase(held_, fds[i].fd);
            std::lock_guard lock(mutex_);
            held_closed_++;
        }
        if (fds[1].revents) {
            const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) serve(fd);
        }
    }
    for (int fd : held_) ::close(fd);
    held_.clear();
}

void LoopbackServer::serve(int fd) {
    const std::string head = read_head(fd);
    // "GET /news?app=kv HTTP/1.1"
    const std::size_t from = head.find(' '), to = head.find(' ', from + 1);
    // In the example the spaces are at 3 and 16, so 12 characters from 4 on are taken:
    // "/news?app=kv". A head with fewer than two spaces gives an empty target.
    const std::string target = from == std::string::npos || to == std::string::npos ? "" : head.substr(from + 1, to - from - 1);
    {
        // Recorded before the reply goes out, so a client that has its answer finds its target in
        // targets(). The lock ends before the handler runs, which may therefore call targets()
        // itself.
        std::lock_guard lock(mutex_);
        targets_.push_back(target);
    }
    const CannedReply reply = handler_(target);
    if (reply.never_answer) {
        held_.push_back(fd);
        return;
    }
    std::string out = reply.raw;
    if (out.empty()) {
        out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) +
              "\r\nContent-Type: application/json\r\nConnection: close\r\n";
        // Without the length, the client knows the body's end only from the shutdown below.
        if (reply.content_length) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        out += "\r\n" + reply.body;
    }
    send_all(fd, out);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

// Listens just long enough to be given a free port; 0 when that fails.
int loopback_refused_port() {
    int port = 0;
    const int fd = listen_on_loopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}
