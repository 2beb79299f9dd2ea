#pragma once

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillomar {

// A bare TCP connection to a loopback port, for tests that must send a server exactly these bytes,
// or send them slowly.
class RawClient {
 public:
  // `from` is the loopback address that it connects from. A `receive_buffer` of some bytes makes a
  // client that reads slowly, or not at all, hold up its sender rather than take all at once.
  explicit RawClient(int port, const char* from = "127.0.0.1", int receive_buffer = 0) {
    sockaddr_in source{.sin_family = AF_INET};
    inet_pton(AF_INET, from, &source.sin_addr);
    const sockaddr_in server{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    if ((receive_buffer > 0 &&
         setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer) != 0) ||
        bind(socket_, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(socket_, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
      throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;
  ~RawClient() { close(socket_); }

  // False once the server has hung up.
  bool Send(std::string_view bytes) {
    return send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
  }

  // What the server sends until it hangs up, or has sent `until`, or until `patience` has passed.
  std::string Read(std::chrono::milliseconds patience = std::chrono::seconds(5),
                   std::string_view until = {}) {
    std::string bytes;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!closed_ && (until.empty() || bytes.find(until) == std::string::npos)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd waiting{.fd = socket_, .events = POLLIN};
      if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[4096];
      const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
      closed_ = count <= 0;
      if (count > 0) bytes.append(buffer, count);
    }
    return bytes;
  }

  // At most `most` bytes of what has arrived, without waiting.
  std::string ReadSome(size_t most) {
    std::string bytes(most, '\0');
    const ssize_t count = recv(socket_, bytes.data(), most, MSG_DONTWAIT);
    closed_ = closed_ || count == 0;
    bytes.resize(std::max<ssize_t>(count, 0));
    return bytes;
  }

  // Whether the server has hung up, as far as a Read has seen.
  bool closed() const { return closed_; }

 private:
  int socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool closed_ = false;
};

}  // namespace quillomar
