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
#include <linux/sockios.h>
#include <nlohmann/json.hpp>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "service/failure_report.h"
#include "service/places.h"

namespace quillomar {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

using Clock = std::chrono::steady_clock;

// Waiting clients hold no thread. A handler that waits for the disk holds up only its own.
constexpr int kThreads = 8;
// What a request may hold in the buffer at once beside its body: the head, a chunk's size line
// with its extensions, or the trailer. Each of these is kept whole until it ends, so without this
// bound a client that never ends one takes all the memory there is. Above the head's own limit,
// so that a head that is too large is answered as such.
constexpr size_t kMostBufferedBytes = 16 << 10;
// What the kernel may hold of an answer that its client has not yet taken (it doubles this for its
// own bookkeeping). Without a bound it copies megabytes of a pack file for each client that never
// reads, which under a flood of them costs cores; a reader on a LAN still takes a gigabyte a
// second.
constexpr int kSendBufferBytes = 128 << 10;
// What one read takes in at most. A request that the game sends fits in one.
constexpr size_t kReadBytes = 4096;
// For the rest of what a client sends once it has taken its whole answer.
constexpr std::chrono::seconds kDrainTime{1};
// How often an answer's progress is looked at, at most.
constexpr std::chrono::milliseconds kLongestWatch{1000};
// How often the watch looks once the whole answer has been sent, to see when the client has it.
constexpr std::chrono::milliseconds kDrainWatch{50};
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
  std::string pattern;
  std::regex matcher;
  HttpServer::Handler handler;
};

std::string WhatFailed(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an error that has no text";
  }
}

}  // namespace

// Accepts connections on one strand and serves each, one request a connection, on a strand of its
// own, all on a pool of threads. Who has a place, who waits and who is closed is the rule's to
// say: the listener tells it of each connection's progress, and does what it answers.
class HttpServer::Listener {
 public:
  Listener(const Rooms& rooms, std::chrono::milliseconds request_time,
           std::chrono::milliseconds stall_time)
      : request_time_(request_time),
        stall_time_(stall_time),
        watch_time_(std::min<std::chrono::milliseconds>(kLongestWatch, stall_time / 4)),
        least_bytes_(std::max<size_t>(1, kLeastSpeed * stall_time.count() / 1000)),
        places_({.places = rooms.places,
                 .per_address = rooms.per_address,
                 .waiting = rooms.waiting,
                 .arrival = kArrivalTime,
                 // A client that takes its answer steadily is seen to at each look of the watch,
                 // and is held until well after the next.
                 .answer = watch_time_ + kArrivalTime}) {}
  ~Listener() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    io_.stop();
    for (std::thread& thread : threads_) thread.join();
    std::map<Places::Id, std::shared_ptr<Connection>> waiting;
    {
      const std::lock_guard lock(mutex_);
      waiting.swap(waiting_);
    }
    // Their sockets end before the context does. Destroying the context then destroys the other
    // connections, which closes their sockets.
    waiting.clear();
  }

  void Add(http::verb method, const std::string& pattern, Handler handler) {
    routes_.push_back({method, pattern, std::regex(pattern), std::move(handler)});
  }

  std::optional<int> Start(const std::string& host, int port) {
    beast::error_code error;
    tcp::resolver resolver(io_);
    const auto places = resolver.resolve(
        host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error) listen_failure_ = error.message();
    for (const auto& place : places) {
      if (Bind(place.endpoint())) break;
    }
    if (!acceptor_.is_open()) return std::nullopt;
    const int bound = acceptor_.local_endpoint(error).port();
    asio::post(strand_, [this] { Accept(); });
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Run(); });
    return bound;
  }

  class Connection;

  // From the connection's strand, as its request comes and its answer goes.
  void Told(Places::Id id, Places::Progress progress) {
    Follow([&](Moves&) { return places_.Progressed(id, progress, Clock::now()); });
  }

  // From the connection's strand, once its client has gone before it had a place, or as the
  // connection ends, which frees its place unless it has already been given up.
  void Ended(Places::Id id) {
    Follow([&](Moves& moves) {
      known_.erase(id);
      if (const auto waiter = waiting_.find(id); waiter != waiting_.end()) {
        moves.leaving.push_back(std::move(waiter->second));
        waiting_.erase(waiter);
      }
      return places_.Ended(id, Clock::now());
    });
  }

  const std::string& listen_failure() const { return listen_failure_; }

 private:
  // What a change of places sets off. It is made, and let go of, only once the lock is: each of
  // these may end a connection, whose end takes the lock again.
  struct Moves {
    std::vector<std::shared_ptr<Connection>> closing;
    std::vector<std::shared_ptr<Connection>> starting;
    // Those that have gone before they had a place, let go of here.
    std::vector<std::shared_ptr<Connection>> leaving;
    std::optional<Clock::time_point> review_at;
  };

  // Whatever a handler lets out costs only its own connection, and the thread serves on.
  void Run() {
    for (;;) {
      try {
        io_.run();
        return;
      } catch (...) {
        failures_.Note("a worker, which serves on", WhatFailed(std::current_exception()));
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
    } catch (const boost::system::system_error& error) {
      listen_failure_ = error.code().message();
      acceptor_ = tcp::acceptor(strand_);
      return false;
    }
  }

  // On the strand. It never stops accepting: a newcomer that a full service has no place for waits
  // instead, and whatever one connection meets is told of and costs only that connection.
  void Accept() {
    try {
      acceptor_.async_accept(asio::make_strand(io_),
                             [this](beast::error_code error, tcp::socket socket) {
                               Accepted(error, std::move(socket));
                             });
    } catch (...) {
      failures_.Note("accepting", WhatFailed(std::current_exception()));
      AcceptLater();
    }
  }

  // After accepting failed, for instance for want of a descriptor or of memory.
  void AcceptLater() {
    pause_.expires_after(kAcceptPause);
    pause_.async_wait([this](beast::error_code cancelled) {
      if (!cancelled) Accept();
    });
  }

  void Accepted(beast::error_code error, tcp::socket socket);
  void Take(tcp::socket socket);

  // Asks the rule, with the lock held, and does what it says once the lock is let go.
  template <typename Asking>
  void Follow(Asking ask) {
    Moves moves;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      Gather(ask(moves), moves);
    }
    Make(std::move(moves));
  }

  // With the lock held.
  void Gather(const Places::Moves& said, Moves& moves) {
    for (const Places::Id id : said.closed) {
      const auto found = known_.find(id);
      if (found == known_.end()) continue;
      if (auto closing = found->second.lock()) moves.closing.push_back(std::move(closing));
      known_.erase(found);
      if (const auto waiter = waiting_.find(id); waiter != waiting_.end()) {
        moves.leaving.push_back(std::move(waiter->second));
        waiting_.erase(waiter);
      }
    }
    for (const Places::Id id : said.placed) {
      const auto waiter = waiting_.find(id);
      if (waiter == waiting_.end()) continue;
      moves.starting.push_back(std::move(waiter->second));
      waiting_.erase(waiter);
    }
    moves.review_at = said.review_at;
  }

  void Make(Moves moves);

  // On the strand: one look at a time, moved only ever sooner.
  void ReviewAt(Clock::time_point when) {
    asio::post(strand_, [this, when] {
      if (review_due_ && *review_due_ <= when) return;
      review_due_ = when;
      review_.expires_at(when);
      review_.async_wait([this](beast::error_code cancelled) {
        if (cancelled) return;
        review_due_.reset();
        Follow([this](Moves&) { return places_.Review(Clock::now()); });
      });
    });
  }

  // Whatever a request sets off ends in its own answer, never in the service's end.
  Answer Serve(const http::request<http::string_body>& in, const std::string& sender) {
    const http::verb wanted = in.method() == http::verb::head ? http::verb::get : in.method();
    const Route* taken = nullptr;
    try {
      const Request request = RequestOf(in, sender);
      for (const Route& route : routes_) {
        if (route.method == wanted && std::regex_match(request.path, route.matcher)) {
          taken = &route;
          return route.handler(request);
        }
      }
      return {404, "", ""};
    } catch (...) {
      const std::string where =
          taken ? std::string(View(http::to_string(taken->method))) + " " + taken->pattern
                : "reading a request";
      failures_.Note(where, WhatFailed(std::current_exception()));
      return {500, "", ""};
    }
  }

  const std::chrono::milliseconds request_time_;
  const std::chrono::milliseconds stall_time_;
  // How often an answer's progress is looked at.
  const std::chrono::milliseconds watch_time_;
  // What an answer must move within each stall time.
  const size_t least_bytes_;
  std::vector<Route> routes_;  // Fixed once it has started.
  std::string listen_failure_;
  FailureReport failures_{"failed in", "failures"};

  std::mutex mutex_;  // Guards the next five.
  bool stopping_ = false;
  Places places_;
  Places::Id next_id_ = 0;
  // Every connection that the rule knows of; those that wait for a place are held here too, since
  // nothing else may wait on them.
  std::map<Places::Id, std::weak_ptr<Connection>> known_;
  std::map<Places::Id, std::shared_ptr<Connection>> waiting_;

  asio::io_context io_{kThreads};
  asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
  asio::strand<asio::io_context::executor_type> strand_{io_.get_executor()};
  tcp::acceptor acceptor_{strand_};
  asio::steady_timer pause_{strand_};
  asio::steady_timer review_{strand_};
  std::optional<Clock::time_point> review_due_;  // On the strand.
  std::vector<std::thread> threads_;
};

// One request and its answer. Every step holds the connection alive until the next is started.
class HttpServer::Listener::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Listener& listener, tcp::socket socket, Places::Id id, std::string sender)
      : listener_(listener), stream_(std::move(socket)), id_(id), sender_(std::move(sender)) {
    parser_.body_limit(kMaxBodyBytes);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    try {
      listener_.Ended(id_);
    } catch (const std::exception& error) {
      // Telling it as other failures are told might fail just the same, for want of memory. The
      // place is free, and the next change of places gives it to one who waits.
      std::fprintf(stderr, "warning: the service failed in freeing a place: %s\n", error.what());
    }
  }

  // From any thread, as soon as it is taken in, whether or not it has a place: reads the request,
  // so that one whose whole request has come can be told from one that sits on half of it.
  void Begin() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->ReadSome(); });
  }

  // From any thread, once it has its place.
  void Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      self->placed_ = true;
      // The answer's drain is the read from here on.
      if (self->watching_) {
        beast::error_code ignored;
        self->stream_.socket().cancel(ignored);
      }
      // One deadline for the whole request, however slowly it trickles in. Whatever it waits on
      // then ends with the connection, which the deadline does not keep.
      self->deadline_.expires_after(self->listener_.request_time_);
      self->deadline_.async_wait([weak = self->weak_from_this()](beast::error_code error) {
        const auto self = weak.lock();
        if (!error && self && !self->serializer_) self->stream_.close();
      });
      if (self->arrived_) self->Go();
    });
  }

  // From any thread, to make room for another.
  void Close() {
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->stream_.close(); });
  }

 private:
  void Tell(Places::Progress progress) { listener_.Told(id_, progress); }

  void ReadSome() {
    if (buffer_.size() == buffer_.max_size()) return Arrived(http::error::buffer_overflow);
    // A little at first, as most requests are small and a full room holds many at once.
    stream_.async_read_some(buffer_.prepare(beast::read_size(buffer_, kReadBytes)),
                            [self = shared_from_this()](beast::error_code error, size_t read) {
                              self->buffer_.commit(read);
                              if (error == asio::error::eof) {
                                // As far as the request had come: whole, if its end is where the
                                // stream's is.
                                if (!self->parser_.got_some())
                                  return self->Arrived(http::error::end_of_stream);
                                error = {};
                                self->parser_.put_eof(error);
                                return self->Arrived(error);
                              }
                              if (error) return self->Arrived(error);
                              self->Parse();
                            });
  }

  // Takes in what has been read, and reads on until the request has come as far as it can.
  void Parse() {
    bool head_came = false;
    while (buffer_.size() > 0) {
      const bool had_head = parser_.is_header_done();
      beast::error_code error;
      const size_t used = parser_.put(buffer_.data(), error);
      buffer_.consume(used);
      if (error && error != http::error::need_more) return Arrived(error);
      if (!had_head && parser_.is_header_done()) {
        if (!IsBounded(parser_.get())) return Arrived({}, 411);
        if (parser_.content_length().value_or(0) > kMaxBodyBytes) return Arrived({}, 413);
        if (!parser_.is_done() && WaitsToGoOn()) return GoOn();
        head_came = true;
      }
      if (parser_.is_done()) return Arrived({});
      if (error || used == 0) break;
    }
    // Its head renews the time that it has for the rest; a trickle of bytes does not, or a client
    // that drips its head could hold its place until the request's deadline.
    if (head_came) Tell(Places::Progress::kPart);
    ReadSome();
  }

  // Its client waits to be told to send the body. It is told so at once, place or none: until
  // the body has come, the request is not whole, and goes before none that is. A client of
  // HTTP/1.0 has no such words, and must not be sent them.
  bool WaitsToGoOn() const {
    return parser_.get().version() >= 11 &&
           beast::iequals(parser_.get()[http::field::expect], "100-continue");
  }

  void GoOn() {
    Tell(Places::Progress::kPart);
    http::async_write(stream_, go_on_,
                      [self = shared_from_this()](beast::error_code error, size_t) {
                        if (error) return self->Arrived(error);
                        self->Parse();
                      });
  }

  // The request has come as far as it can: whole, or cut short, or with what to answer already
  // known.
  void Arrived(beast::error_code failure, std::optional<int> status = std::nullopt) {
    arrived_ = true;
    read_failure_ = failure;
    early_status_ = status;
    // One whose client has gone, or that cannot be answered, has nothing to wait for.
    if (!placed_ && failure && !StatusForFailure(failure)) return listener_.Ended(id_);
    if (placed_) {
      Tell(Places::Progress::kWhole);
      return Go();
    }
    // Which may give it a place, and Go, at once.
    Tell(Places::Progress::kWhole);
    if (!placed_) WatchForHangUp();
  }

  // While it waits, its client may give up. A connection whose client has gone would otherwise
  // keep its spot until it had a place, and then be answered for nothing: under a flood whose
  // clients hang up, that is most of the flood. As other servers do, a client that ends its side
  // is taken to have gone. Whatever else it sends is of no use, as one request is answered a
  // connection.
  void WatchForHangUp() {
    watching_ = true;
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(beast::read_size(buffer_, kReadBytes)),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              self->watching_ = false;
                              // Its place came meanwhile, and cut this short.
                              if (self->placed_) {
                                if (self->all_written_) self->Drain();
                                return;
                              }
                              if (error) return self->listener_.Ended(self->id_);
                              self->WatchForHangUp();
                            });
  }

  // Once it has come and has a place.
  void Go() {
    if (read_failure_) return Fail(read_failure_);
    if (early_status_) return Send({*early_status_, "", ""});
    Send(listener_.Serve(parser_.get(), sender_));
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
    // The watch keeps the time from here on.
    deadline_.cancel();
    Tell(Places::Progress::kAnswering);
    window_start_ = Clock::now();
    Watch();
    WriteSome();
  }

  void WriteSome() {
    http::async_write_some(stream_, *serializer_,
                           [self = shared_from_this()](beast::error_code error, size_t sent) {
                             if (error) return self->Stop();
                             self->written_ += sent;
                             if (!self->serializer_->is_done()) return self->WriteSome();
                             self->stream_.socket().shutdown(tcp::socket::shutdown_send, error);
                             if (error) return self->Stop();
                             self->all_written_ = true;
                             self->Watch();  // Sooner, as below.
                             self->Drain();
                           });
  }

  // Closing with bytes unread would reset the connection, and the client might lose the answer.
  void Drain() {
    // One read at a time: the watch that its place cut short drains once it has ended.
    if (watching_) return;
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(beast::read_size(buffer_, kReadBytes)),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              if (!error) return self->Drain();
                              self->Stop();
                            });
  }

  // Lets go of the connection, which ends once nothing more waits on it.
  void Stop() { watch_.cancel(); }

  // The bytes of the answer that the client has acknowledged. A write completes only once the
  // kernel has room for more, which with a large send buffer may take a slow reader minutes, so
  // the writes alone cannot tell a reader that moves from one that has stopped.
  size_t Taken() {
    int unacknowledged = 0;
    if (ioctl(stream_.socket().native_handle(), SIOCOUTQ, &unacknowledged) != 0) return written_;
    return written_ - std::min(written_, static_cast<size_t>(std::max(unacknowledged, 0)));
  }

  // A large answer may take long to reach a slow client, as long as it keeps moving: each time it
  // has taken its least share of bytes, it has another stall time for the next. Once it has taken
  // the whole answer, it has the drain time to hang up.
  void Watch() {
    // Once the whole answer is out, the client has the drain time from when it has taken it.
    watch_.expires_after(all_written_ ? kDrainWatch : listener_.watch_time_);
    watch_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (error) return;
      const size_t taken = self->Taken();
      const auto now = Clock::now();
      if (self->all_written_ && taken == self->written_) {
        // Its place is of no more use to it.
        self->Tell(Places::Progress::kIdle);
        return self->LetGoAfterDrain();
      }
      if (taken > self->taken_) self->Tell(Places::Progress::kAnswering);
      self->taken_ = taken;
      if (taken - self->window_taken_ >= self->listener_.least_bytes_) {
        self->window_taken_ = taken;
        self->window_start_ = now;
      } else if (now - self->window_start_ >= self->listener_.stall_time_) {
        self->stream_.close();
        return;
      }
      self->Watch();
    });
  }

  // The read that drains is already waiting, so a deadline of the stream's would not reach it.
  void LetGoAfterDrain() {
    watch_.expires_after(kDrainTime);
    watch_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (!error) self->stream_.close();
    });
  }

  Listener& listener_;
  beast::tcp_stream stream_;
  const Places::Id id_;
  // The numeric address that it came from.
  const std::string sender_;
  beast::flat_buffer buffer_{kMostBufferedBytes};
  http::request_parser<http::string_body> parser_;
  http::response<http::empty_body> go_on_{http::status::continue_, 11};
  // The answer's body is a view of a text that other answers may share.
  std::shared_ptr<const std::string> body_;
  http::response<http::span_body<const char>> answer_;
  std::optional<http::response_serializer<http::span_body<const char>>> serializer_;
  asio::steady_timer watch_{stream_.get_executor()};
  asio::steady_timer deadline_{stream_.get_executor()};
  bool placed_ = false;
  // Whether a read waits to see its client give up, while it has no place.
  bool watching_ = false;
  // How far its request has come: as far as it can, and how it ended.
  bool arrived_ = false;
  beast::error_code read_failure_;
  std::optional<int> early_status_;
  // Of the answer, head and body, in bytes.
  size_t written_ = 0;
  bool all_written_ = false;
  size_t taken_ = 0;
  // Since when the client has been taking its least share of bytes, and how many it had then.
  Clock::time_point window_start_;
  size_t window_taken_ = 0;
};

void HttpServer::Listener::Accepted(beast::error_code error, tcp::socket socket) {
  if (error == asio::error::operation_aborted) return;
  if (error) return AcceptLater();
  try {
    Take(std::move(socket));
  } catch (...) {
    failures_.Note("accepting", WhatFailed(std::current_exception()));
  }
  Accept();
}

void HttpServer::Listener::Make(Moves moves) {
  for (const auto& each : moves.closing) each->Close();
  for (const auto& each : moves.starting) each->Start();
  if (moves.review_at) ReviewAt(*moves.review_at);
}

void HttpServer::Listener::Take(tcp::socket socket) {
  beast::error_code error;
  std::string sender = Unmapped(socket.remote_endpoint(error).address()).to_string();
  socket.set_option(asio::socket_base::send_buffer_size(kSendBufferBytes), error);
  Moves moves;
  std::shared_ptr<Connection> connection;
  {
    const std::lock_guard lock(mutex_);
    const Places::Id id = next_id_++;
    connection = std::make_shared<Connection>(*this, std::move(socket), id, sender);
    known_.emplace(id, connection);
    waiting_.emplace(id, connection);
    Gather(places_.Arrived(id, sender, Clock::now()), moves);
  }
  connection->Begin();
  Make(std::move(moves));
}

std::string HttpServer::Request::Field(const std::string& name) const {
  const auto found = fields.find(name);
  return found != fields.end() ? found->second : "";
}

HttpServer::HttpServer() : HttpServer(Rooms{}) {}

HttpServer::HttpServer(const Rooms& rooms, std::chrono::milliseconds request_time,
                       std::chrono::milliseconds stall_time)
    : listener_(std::make_unique<Listener>(rooms, request_time, stall_time)) {}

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

const std::string& HttpServer::listen_failure() const { return listener_->listen_failure(); }

HttpServer::Answer Refusal(int status, const std::string& reason) {
  return {status, nlohmann::json{{"error", reason}}.dump()};
}

}  // namespace quillomar
