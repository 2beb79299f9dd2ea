#include "service/http_server.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <regex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace quillomar {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

using Clock = std::chrono::steady_clock;

// Waiting clients hold no thread. A handler that waits for the disk holds up only its own.
constexpr int kThreads = 8;
constexpr size_t kMaxBodyBytes = 8192;
// For the rest of what a client sends once it has its answer.
constexpr std::chrono::seconds kDrainTime{1};
// After accepting failed, for instance for want of a descriptor.
constexpr std::chrono::milliseconds kAcceptPause{100};
constexpr beast::string_view kFormType = "application/x-www-form-urlencoded";

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

// A listener on every address sees an IPv4 peer as ::ffff:a.b.c.d.
asio::ip::address Unmapped(const asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  }
  return address;
}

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
  Listener(std::chrono::milliseconds request_time, std::chrono::milliseconds stall_time)
      : request_time_(request_time),
        stall_time_(stall_time),
        least_bytes_(std::max<size_t>(1, kLeastSpeed * stall_time.count() / 1000)) {}
  ~Listener() {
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
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Run(); });
    return bound;
  }

 private:
  class Connection;
  // What the listener knows of an open connection, to choose which one gives way to a newcomer.
  struct Slot {
    std::string sender;
    // When the connection last moved a step or some bytes.
    std::atomic<Clock::time_point> progress{Clock::now()};
    std::weak_ptr<Connection> connection;
  };

  // Whatever a handler lets out costs only its own connection, and the thread serves on.
  void Run() {
    for (;;) {
      try {
        io_.run();
        return;
      } catch (const std::exception& error) {
        platform::Warn("a worker of the service serves on after: {}", error.what());
      } catch (...) {
        platform::Warn("a worker of the service serves on after an error that has no text");
      }
    }
  }

  bool Bind(const tcp::endpoint& place) {
    try {
      acceptor_.open(place.protocol());
      // Only the address: sharing the port itself would let a second service start unnoticed.
      acceptor_.set_option(asio::socket_base::reuse_address(true));
      // Every address is every address of both kinds, whatever the system's default.
      if (place.address().is_v6() && place.address().is_unspecified()) {
        acceptor_.set_option(asio::ip::v6_only(false));
      }
      acceptor_.bind(place);
      acceptor_.listen(asio::socket_base::max_listen_connections);
      return true;
    } catch (const boost::system::system_error&) {
      acceptor_ = tcp::acceptor(strand_);
      return false;
    }
  }

  // On the strand. It never stops accepting: a full service makes room instead.
  void Accept() {
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](beast::error_code error, tcp::socket socket) {
                             Accepted(error, std::move(socket));
                           });
  }

  void Accepted(beast::error_code error, tcp::socket socket);

  // Takes in a newcomer's slot. Returns the connection that must give way to it: the one idle
  // longest of its own address once that has its share, or else of all once all are taken.
  std::weak_ptr<Connection> Admit(std::shared_ptr<Slot> newcomer) {
    const std::lock_guard lock(mutex_);
    const auto idle_longest = [this](const std::string* sender) {
      auto chosen = slots_.end();
      for (auto each = slots_.begin(); each != slots_.end(); ++each) {
        if (sender && (*each)->sender != *sender) continue;
        if (chosen == slots_.end() || (*each)->progress.load() < (*chosen)->progress.load()) {
          chosen = each;
        }
      }
      return chosen;
    };
    const auto same_sender = std::ranges::count_if(
        slots_, [&newcomer](const auto& each) { return each->sender == newcomer->sender; });
    auto gives_way = slots_.end();
    if (static_cast<size_t>(same_sender) >= kConnectionsPerAddress) {
      gives_way = idle_longest(&newcomer->sender);
    } else if (slots_.size() >= kMaxConnections) {
      gives_way = idle_longest(nullptr);
    }
    std::weak_ptr<Connection> closing;
    if (gives_way != slots_.end()) {
      closing = (*gives_way)->connection;
      slots_.erase(gives_way);
    }
    slots_.push_back(std::move(newcomer));
    return closing;
  }

  // By each connection as it ends. One that has given way is no longer counted.
  void Closed(const Slot& slot) {
    const std::lock_guard lock(mutex_);
    std::erase_if(slots_, [&slot](const auto& each) { return each.get() == &slot; });
  }

  Answer Serve(http::verb method, const Request& request) const {
    const http::verb wanted = method == http::verb::head ? http::verb::get : method;
    for (const Route& route : routes_) {
      if (route.method == wanted && std::regex_match(request.path, route.pattern)) {
        return route.handler(request);
      }
    }
    return {404, "", ""};
  }

  const std::chrono::milliseconds request_time_;
  const std::chrono::milliseconds stall_time_;
  // What an answer must move within each stall time.
  const size_t least_bytes_;
  std::vector<Route> routes_;  // Fixed once it has started.

  std::mutex mutex_;  // Guards the slots.
  std::vector<std::shared_ptr<Slot>> slots_;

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
  Connection(Listener& listener, tcp::socket socket, std::shared_ptr<Slot> slot)
      : listener_(listener), stream_(std::move(socket)), slot_(std::move(slot)) {
    parser_.body_limit(kMaxBodyBytes);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { listener_.Closed(*slot_); }

  void Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      // One deadline for the whole request, however slowly it trickles in.
      self->stream_.expires_after(self->listener_.request_time_);
      http::async_read_header(self->stream_, self->buffer_, self->parser_,
                              [self](beast::error_code error, size_t) { self->HeadRead(error); });
    });
  }

  // From any thread, to make room for another.
  void Close() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->stream_.close(); });
  }

 private:
  void Progressed() { slot_->progress = Clock::now(); }

  void HeadRead(beast::error_code error) {
    if (error) return Fail(error);
    Progressed();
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
                       self->Respond();
                     });
  }

  void Respond() {
    Progressed();
    Answer answer;
    try {
      const auto& in = parser_.get();
      answer = listener_.Serve(in.method(), RequestOf(in, slot_->sender));
    } catch (...) {
      // Whatever a request sets off ends in its own answer, never in the service's end.
      answer = {500, "", ""};
    }
    Send(std::move(answer));
  }

  void Fail(beast::error_code error) {
    if (const auto status = StatusForFailure(error)) Send({*status, "", ""});
  }

  void Send(Answer answer) {
    // HTTP has no words for another status.
    if (answer.status < 100 || answer.status > 999) answer = {500, "", ""};
    body_ = answer.shared_body ? std::move(answer.shared_body)
                               : std::make_shared<const std::string>(std::move(answer.body));
    answer_.version(11);
    answer_.result(answer.status);
    if (!answer.content_type.empty()) answer_.set(http::field::content_type, answer.content_type);
    answer_.keep_alive(false);  // So that an idle client holds nothing.
    answer_.body() = {body_->data(), body_->size()};
    answer_.prepare_payload();
    if (parser_.is_header_done() && parser_.get().method() == http::verb::head) {
      answer_.body() = {};
    }
    serializer_.emplace(answer_);
    stream_.expires_after(listener_.stall_time_);
    WriteSome();
  }

  // A large answer may take long to reach a slow client, as long as it keeps moving: each time it
  // has moved its least share of bytes, it has another stall time for the next.
  void WriteSome() {
    http::async_write_some(stream_, *serializer_,
                           [self = shared_from_this()](beast::error_code error, size_t sent) {
                             if (error) return;
                             self->Progressed();
                             self->window_bytes_ += sent;
                             if (self->window_bytes_ >= self->listener_.least_bytes_) {
                               self->window_bytes_ = 0;
                               self->stream_.expires_after(self->listener_.stall_time_);
                             }
                             if (!self->serializer_->is_done()) return self->WriteSome();
                             self->stream_.socket().shutdown(tcp::socket::shutdown_send, error);
                             if (error) return;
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
  const std::shared_ptr<Slot> slot_;
  beast::flat_buffer buffer_;
  http::request_parser<http::string_body> parser_;
  http::response<http::empty_body> go_on_{http::status::continue_, 11};
  // The answer's body is a view of a text that other answers may share.
  std::shared_ptr<const std::string> body_;
  http::response<http::span_body<const char>> answer_;
  std::optional<http::response_serializer<http::span_body<const char>>> serializer_;
  size_t window_bytes_ = 0;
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
  auto slot = std::make_shared<Slot>();
  slot->sender = Unmapped(socket.remote_endpoint(error).address()).to_string();
  auto connection = std::make_shared<Connection>(*this, std::move(socket), slot);
  slot->connection = connection;
  if (const auto closing = Admit(std::move(slot)).lock()) closing->Close();
  connection->Start();
  Accept();
}

std::string HttpServer::Request::Field(const std::string& name) const {
  const auto found = fields.find(name);
  return found != fields.end() ? found->second : "";
}

HttpServer::HttpServer(std::chrono::milliseconds request_time, std::chrono::milliseconds stall_time)
    : listener_(std::make_unique<Listener>(request_time, stall_time)) {}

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
