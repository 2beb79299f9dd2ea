#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace quillomar {

// A web server on a free loopback port that answers as a test tells it to, well or badly, and
// remembers what it was asked. It speaks on bare sockets, so it sees the very bytes that were sent.
class LoopbackServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string head;
    std::string body;
  };

  struct Reply {
    enum class Manner { kWhole, kHang, kEndless, kCut, kDrip };
    // How a whole or cut body tells where it ends: by its length, by chunks and a last empty one,
    // or only by the connection closing.
    enum class Framing { kLength, kChunked, kClose };

    static Reply Ok(std::string body) { return {.body = std::move(body)}; }
    static Reply Status(int status, std::string body = "") { return {status, std::move(body)}; }
    static Reply Redirect(const std::string& to) { return {302, "", "Location: " + to + "\r\n"}; }
    static Reply Hang() { return {.manner = Manner::kHang}; }
    static Reply Endless() { return {.manner = Manner::kEndless}; }
    // Promises the whole body and hangs up after half of it.
    static Reply Cut(std::string body) { return {.body = std::move(body), .manner = Manner::kCut}; }
    // Promises the whole body and sends it two bytes a second, for as long as the client listens.
    static Reply Drip(std::string body) {
      return {.body = std::move(body), .manner = Manner::kDrip};
    }

    Reply With(Framing framing) const {
      Reply reply = *this;
      reply.framing = framing;
      return reply;
    }

    int status = 200;
    std::string body;
    std::string headers;
    Manner manner = Manner::kWhole;
    Framing framing = Framing::kLength;
  };

  // Runs on the connection's own thread, and may block to hold an answer back.
  using Script = std::function<Reply(const Request&)>;

  explicit LoopbackServer(const Reply& reply)
      : LoopbackServer([reply](const Request&) { return reply; }) {}
  explicit LoopbackServer(Script script) : script_(std::move(script)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }
  ~LoopbackServer() {
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    for (auto& [socket, thread] : connections_) {
      shutdown(socket, SHUT_RDWR);
      thread.join();
      close(socket);
    }
    close(listener_);
  }

  // An address at which every connection is refused.
  static std::string DeadAddress() { return "http://127.0.0.1:4"; }
  // With no slash at the end.
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  std::vector<Request> requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  static bool Send(int socket, std::string_view bytes) {
    return send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
  }

  static bool ReceiveMore(int socket, std::string& bytes) {
    char buffer[4096];
    const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
    if (count > 0) bytes.append(buffer, count);
    return count > 0;
  }

  static bool Read(int socket, Request& request) {
    constexpr std::string_view kLength = "Content-Length: ";
    std::string bytes;
    while (bytes.find("\r\n\r\n") == std::string::npos) {
      if (!ReceiveMore(socket, bytes)) return false;
    }
    request.head = bytes.substr(0, bytes.find("\r\n\r\n") + 4);
    request.body = bytes.substr(request.head.size());
    request.method = bytes.substr(0, bytes.find(' '));
    const size_t path = request.method.size() + 1;
    request.path = bytes.substr(path, bytes.find(' ', path) - path);
    const size_t at = request.head.find(kLength);
    const size_t length =
        at == std::string::npos ? 0 : std::stoul(request.head.substr(at + kLength.size()));
    while (request.body.size() < length) {
      if (!ReceiveMore(socket, request.body)) return false;
    }
    return true;
  }

  // The rest of the head and the first `size` bytes of the body. A cut chunked body has no last
  // chunk.
  static std::string Framed(const Reply& reply, size_t size, bool cut) {
    const std::string sent = reply.body.substr(0, size);
    switch (reply.framing) {
      case Reply::Framing::kLength:
        return "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n" + sent;
      case Reply::Framing::kClose:
        return "\r\n" + sent;
      case Reply::Framing::kChunked: {
        char size_line[32];
        std::snprintf(size_line, sizeof size_line, "%zx\r\n", sent.size());
        const std::string chunk = sent.empty() ? "" : size_line + sent + "\r\n";
        return "Transfer-Encoding: chunked\r\n\r\n" + chunk + (cut ? "" : "0\r\n\r\n");
      }
    }
    return {};
  }

  void Accept() {
    for (int socket = 0; (socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      connections_.emplace_back(socket, std::thread([this, socket] { Serve(socket); }));
    }
  }

  void Serve(int socket) {
    Request request;
    if (!Read(socket, request)) return;
    {
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    const Reply reply = script_(request);
    if (reply.manner == Reply::Manner::kHang) return;
    const std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " -\r\nConnection: close\r\n" + reply.headers;
    if (reply.manner == Reply::Manner::kEndless) {
      const std::string filler(1 << 16, 'A');
      for (bool open = Send(socket, head + "\r\n"); open;) open = Send(socket, filler);
    } else if (reply.manner == Reply::Manner::kDrip) {
      bool open =
          Send(socket, head + "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n");
      for (size_t at = 0; open && at < reply.body.size(); ++at) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        open = Send(socket, reply.body.substr(at, 1));
      }
    } else {
      const bool cut = reply.manner == Reply::Manner::kCut;
      Send(socket, head + Framed(reply, cut ? reply.body.size() / 2 : reply.body.size(), cut));
    }
    shutdown(socket, SHUT_RDWR);
  }

  Script script_;
  int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::vector<std::pair<int, std::thread>> connections_;
  std::thread acceptor_;
};

}  // namespace quillomar
