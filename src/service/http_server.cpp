#include "service/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <mutex>
#include <regex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace quillomar {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Waiting clients hold no thread. A handler that waits for the disk holds up only its own.
constexpr int kThreads = 8;
constexpr size_t kMaxBodyBytes = 8192;
// Well below the descriptors that a process may have, so that the handlers can still open files.
// Whoever comes while all are taken waits in the queue until one is given back.
constexpr size_t kMaxConnections = 256;
// Enough for a pack's largest file to reach a slow phone, as long as its player waits for it.
constexpr std::chrono::minutes kAnswerTime{5};
// For the rest of what a client sends once it has its answer.
constexpr std::chrono::seconds kDrainTime{1};
// After accepting failed, for instance for want of a descriptor.
constexpr std::chrono::milliseconds kAcceptPause{100};
constexpr beast::string_view kFormType = "application/x-www-form-urlencoded";

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent escapes that are not followed by two hexadecimal digits stay as they are.
std::string Decode(std::string_view text, bool plus_is_blank) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const int high = text[at] == '%' && at + 2 < text.size() ? HexDigit(text[at + 1]) : -1;
    const int low = high >= 0 ? HexDigit(text[at + 2]) : -1;
    if (low >= 0) {
      decoded += static_cast<char>(high * 16 + low);
      at += 2;
    } else {
      decoded += plus_is_blank && text[at] == '+' ? ' ' : text[at];
    }
  }
  return decoded;
}

// A name that is already there keeps its first value.
void AddFields(std::string_view form, std::map<std::string, std::string>& fields) {
  while (!form.empty()) {
    const std::string_view pair = form.substr(0, form.find('&'));
    form.remove_prefix(std::min(form.size(), pair.size() + 1));
    const size_t equals = pair.find('=');
    std::string name = Decode(pair.substr(0, equals), true);
    if (name.empty()) continue;
    fields.emplace(std::move(name),
                   equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1), true));
  }
}

HttpServer::Request RequestOf(const http::request<http::string_body>& in, std::string sender) {
  HttpServer::Request request{.sender = std::move(sender)};
  const std::string_view target = View(in.target());
  const size_t question = target.find('?');
  request.path = Decode(target.substr(0, question), false);
  if (question != std::string_view::npos) AddFields(target.substr(question + 1), request.fields);
  const beast::string_view type = in[http::field::content_type];
  if (type.empty() || beast::iequals(type.substr(0, kFormType.size()), kFormType)) {
    AddFields(in.body(), request.fields);
  }
  return request;
}

bool TakesNoBody(http::verb method) {
  return method == http::verb::get || method == http::verb::head;
}

// The limit on a body's size is checked before it is read only where the size is announced and
// the body is not packed.
bool IsBounded(const http::request<http::string_body>& head) {
  return TakesNoBody(head.method()) || (head.count(http::field::content_length) > 0 &&
                                        head.count(http::field::transfer_encoding) == 0 &&
                                        head.count(http::field::content_encoding) == 0);
}

// A client that sent something other than HTTP is told so. One that went quiet, or away, is not.
std::optional<int> StatusForFailure(beast::error_code error) {
  const auto& parsing = http::make_error_code(http::error::end_of_stream).category();
  if (error == http::error::body_limit) return 413;
  if (error == http::error::header_limit) return 431;
  if (error.category() != parsing || error == http::error::end_of_stream ||
      error == http::error::partial_message) {
    return std::nullopt;
  }
  return 400;
}

struct Route {
  http::verb method;
  std::regex pattern;
  HttpServer::Handler handler;
};

}  // namespace

// Accepts connections on one strand and serves each, one request a connection, on a strand of its
// own, all on a pool of threads.
class HttpServer::Listener {
 public:
  explicit Listener(std::chrono::milliseconds request_time) : request_time_(request_time) {}
  ~Listener() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    io_.stop();
    for (std::thread& thread : threads_) thread.join();
    // Destroying the context then destroys its connections, which closes their sockets.
  }

  void Add(http::verb method, const std::string& pattern, Handler handler) {
    routes_.push_back({method, std::regex(pattern), std::move(handler)});
  }

  std::optional<int> Start(const std::string& host, int port) {
    beast::error_code error;
    tcp::resolver resolver(io_);
    const auto places = resolver.resolve(
        host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    for (const auto& place : places) {
      if (Bind(place.endpoint())) break;
    }
    if (!acceptor_.is_open()) return std::nullopt;
    const int bound = acceptor_.local_endpoint(error).port();
    asio::post(strand_, [this] { Accept(); });
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { io_.run(); });
    return bound;
  }

 private:
  class Connection;

  bool Bind(const tcp::endpoint& place) {
    try {
      acceptor_.open(place.protocol());
      // Only the address: sharing the port itself would let a second service start unnoticed.
      acceptor_.set_option(asio::socket_base::reuse_address(true));
      acceptor_.bind(place);
      acceptor_.listen(asio::socket_base::max_listen_connections);
      return true;
    } catch (const boost::system::system_error&) {
      acceptor_ = tcp::acceptor(strand_);
      return false;
    }
  }

  // On the strand.
  void Accept() {
    {
      const std::lock_guard lock(mutex_);
      accept_paused_ = open_ >= kMaxConnections;
      if (accept_paused_) return;
    }
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](beast::error_code error, tcp::socket socket) {
                             Accepted(error, std::move(socket));
                           });
  }

  void Accepted(beast::error_code error, tcp::socket socket);

  // By each connection as it ends.
  void Closed() {
    const std::lock_guard lock(mutex_);
    --open_;
    if (stopping_ || !std::exchange(accept_paused_, false)) return;
    asio::post(strand_, [this] { Accept(); });
  }

  Answer Serve(http::verb method, const Request& request) const {
    const http::verb wanted = method == http::verb::head ? http::verb::get : method;
    for (const Route& route : routes_) {
      if (route.method != wanted || !std::regex_match(request.path, route.pattern)) continue;
      try {
        return route.handler(request);
      } catch (const std::exception&) {
        return {500, "", ""};
      }
    }
    return {404, "", ""};
  }

  const std::chrono::milliseconds request_time_;
  std::vector<Route> routes_;  // Fixed once it has started.

  std::mutex mutex_;  // Guards the next three.
  size_t open_ = 0;
  bool accept_paused_ = false;
  bool stopping_ = false;

  asio::io_context io_{kThreads};
  asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
  asio::strand<asio::io_context::executor_type> strand_{io_.get_executor()};
  tcp::acceptor acceptor_{strand_};
  asio::steady_timer pause_{strand_};
  std::vector<std::thread> threads_;
};

// One request and its answer. Every step holds the connection alive until the next is started.
class HttpServer::Listener::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Listener& listener, tcp::socket socket)
      : listener_(listener), stream_(std::move(socket)) {
    beast::error_code error;
    sender_ = stream_.socket().remote_endpoint(error).address().to_string();
    parser_.body_limit(kMaxBodyBytes);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { listener_.Closed(); }

  void Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      // One deadline for the whole request, however slowly it trickles in.
      self->stream_.expires_after(self->listener_.request_time_);
      http::async_read_header(self->stream_, self->buffer_, self->parser_,
                              [self](beast::error_code error, size_t) { self->HeadRead(error); });
    });
  }

 private:
  void HeadRead(beast::error_code error) {
    if (error) return Fail(error);
    if (!IsBounded(parser_.get())) return Send({411, "", ""});
    if (parser_.content_length().value_or(0) > kMaxBodyBytes) return Send({413, "", ""});
    if (!beast::iequals(parser_.get()[http::field::expect], "100-continue")) return ReadBody();
    http::async_write(stream_, go_on_,
                      [self = shared_from_this()](beast::error_code error, size_t) {
                        if (error) return self->Fail(error);
                        self->ReadBody();
                      });
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) {
                       if (error) return self->Fail(error);
                       const auto& in = self->parser_.get();
                       self->Send(self->listener_.Serve(in.method(), RequestOf(in, self->sender_)));
                     });
  }

  void Fail(beast::error_code error) {
    if (const auto status = StatusForFailure(error)) Send({*status, "", ""});
  }

  void Send(Answer answer) {
    answer_.version(11);
    answer_.result(answer.status);
    if (!answer.content_type.empty()) answer_.set(http::field::content_type, answer.content_type);
    answer_.keep_alive(false);  // So that an idle client holds nothing.
    answer_.body() = std::move(answer.body);
    answer_.prepare_payload();
    if (parser_.is_header_done() && parser_.get().method() == http::verb::head) {
      answer_.body().clear();
    }
    stream_.expires_after(kAnswerTime);
    http::async_write(
        stream_, answer_, [self = shared_from_this()](beast::error_code error, size_t) {
          if (error || self->stream_.socket().shutdown(tcp::socket::shutdown_send, error)) {
            return;
          }
          self->stream_.expires_after(kDrainTime);
          self->Drain();
        });
  }

  // Closing with bytes unread would reset the connection, and the client might lose the answer.
  void Drain() {
    stream_.async_read_some(asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              if (!error) self->Drain();
                            });
  }

  Listener& listener_;
  beast::tcp_stream stream_;
  std::string sender_;
  beast::flat_buffer buffer_;
  http::request_parser<http::string_body> parser_;
  http::response<http::empty_body> go_on_{http::status::continue_, 11};
  http::response<http::string_body> answer_;
  std::array<char, 4096> scratch_;
};

void HttpServer::Listener::Accepted(beast::error_code error, tcp::socket socket) {
  if (error == asio::error::operation_aborted) return;
  if (error) {
    pause_.expires_after(kAcceptPause);
    pause_.async_wait([this](beast::error_code cancelled) {
      if (!cancelled) Accept();
    });
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    ++open_;
  }
  std::make_shared<Connection>(*this, std::move(socket))->Start();
  Accept();
}

std::string HttpServer::Request::Field(const std::string& name) const {
  const auto found = fields.find(name);
  return found != fields.end() ? found->second : "";
}

HttpServer::HttpServer(std::chrono::milliseconds request_time)
    : listener_(std::make_unique<Listener>(request_time)) {}

HttpServer::~HttpServer() = default;

void HttpServer::Get(const std::string& pattern, Handler handler) {
  listener_->Add(http::verb::get, pattern, std::move(handler));
}

void HttpServer::Post(const std::string& pattern, Handler handler) {
  listener_->Add(http::verb::post, pattern, std::move(handler));
}

std::optional<int> HttpServer::Start(const std::string& host, int port) {
  return listener_->Start(host, port);
}

HttpServer::Answer Refusal(int status, const std::string& reason) {
  return {status, nlohmann::json{{"error", reason}}.dump()};
}

}  // namespace quillomar
