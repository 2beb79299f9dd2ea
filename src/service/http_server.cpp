#include "service/http_server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <set>

namespace quillomar {
namespace {

constexpr size_t kThreads = 8;
constexpr size_t kMaxBodyBytes = 8192;

httplib::Server::Handler Adapt(HttpServer::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& in, httplib::Response& out) {
    HttpServer::Answer answer =
        handler({in.path, {in.params.begin(), in.params.end()}, in.remote_addr});
    out.status = answer.status;
    out.body = std::move(answer.body);
    out.set_header("Content-Type", answer.content_type);
  };
}

// The limit on a body's size holds only where the size is announced and the body is not packed.
httplib::Server::HandlerResponse RefuseUnboundedBody(const httplib::Request& in,
                                                     httplib::Response& out) {
  const bool bounded = in.has_header("Content-Length") && !in.has_header("Transfer-Encoding") &&
                       !in.has_header("Content-Encoding");
  if (in.method == "GET" || bounded) return httplib::Server::HandlerResponse::Unhandled;
  out.status = 411;
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

// The library's server, made to know its connections: left to itself, it waits for each client to
// finish or time out before it stops.
class HttpServer::Listener : public httplib::Server {
 public:
  Listener() {
    new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    set_payload_max_length(kMaxBodyBytes);
    set_pre_routing_handler(RefuseUnboundedBody);
    set_tcp_nodelay(true);
    // The default would let a second service share the port unnoticed.
    set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
  }

  // The library's queue of five would turn most of a pack's downloads away for a second.
  void LengthenQueue() { ::listen(svr_sock_, SOMAXCONN); }

  void Run() {
    listen_after_bind();
    ended_ = true;
  }

  void Stop() {
    while (!is_running() && !ended_) std::this_thread::yield();  // Or stop() would be lost.
    stop();
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    for (const socket_t socket : connections_) shutdown(socket, SHUT_RDWR);
  }

 private:
  // One request a connection, so that idle clients do not keep the threads.
  bool process_and_close_socket(socket_t socket) override {
    const auto serve = [this](httplib::Stream& stream) {
      bool closed = false;
      return process_request(stream, true, closed, [](httplib::Request& in) { in.ranges.clear(); });
    };
    const bool served = Admit(socket) && httplib::detail::process_client_socket(
                                             socket, read_timeout_sec_, read_timeout_usec_,
                                             write_timeout_sec_, write_timeout_usec_, serve);
    const std::lock_guard lock(mutex_);
    connections_.erase(socket);
    close(socket);
    return served;
  }

  bool Admit(socket_t socket) {
    const std::lock_guard lock(mutex_);
    connections_.insert(socket);
    return !stopped_;
  }

  std::atomic<bool> ended_ = false;
  std::mutex mutex_;
  std::set<socket_t> connections_;
  bool stopped_ = false;
};

std::string HttpServer::Request::Field(const std::string& name) const {
  const auto found = fields.find(name);
  return found != fields.end() ? found->second : "";
}

HttpServer::HttpServer() : listener_(std::make_unique<Listener>()) {}

HttpServer::~HttpServer() {
  if (!thread_.joinable()) return;
  listener_->Stop();
  thread_.join();
}

void HttpServer::Get(const std::string& pattern, Handler handler) {
  listener_->Get(pattern, Adapt(std::move(handler)));
}

void HttpServer::Post(const std::string& pattern, Handler handler) {
  listener_->Post(pattern, Adapt(std::move(handler)));
}

std::optional<int> HttpServer::Start(const std::string& host, int port) {
  if (port == 0) {
    port = listener_->bind_to_any_port(host);
  } else if (!listener_->bind_to_port(host, port)) {
    return std::nullopt;
  }
  if (port < 0) return std::nullopt;
  listener_->LengthenQueue();
  thread_ = std::thread([this] { listener_->Run(); });
  return port;
}

HttpServer::Answer Refusal(int status, const std::string& reason) {
  return {status, nlohmann::json{{"error", reason}}.dump()};
}

}  // namespace quillomar
