#include "platform/net/http_worker.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string_view>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Lets a score that was sent just before the player quit reach a service that is up.
constexpr auto kExitGrace = std::chrono::milliseconds(300);
constexpr int kIdleWaitMs = 60'000;
constexpr int kExitWaitMs = 10;
constexpr long kMaxRedirects = 5;
constexpr char kProtocols[] = "http,https";
constexpr char kWriteFailure[] = "The file could not be written";
constexpr char kUnmarkedEnd[] = "The answer may have been cut short";
constexpr char kGivenUp[] = "The request was given up";

std::string Escape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped != nullptr ? escaped : "";
  curl_free(escaped);
  // A form differs from an address in how it writes a blank.
  for (size_t at = 0; (at = result.find("%20", at)) != std::string::npos;) {
    result.replace(at, 3, "+");
  }
  return result;
}

std::string EncodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += Escape(name) + '=' + Escape(value);
  }
  return body;
}

// A proxy cannot reach this machine's loopback. Our list replaces the user's, so it includes it.
std::string HostsWithoutProxy() {
  std::string loopback = "localhost,127.0.0.0/8,::1";
  for (const char* variable : {"no_proxy", "NO_PROXY"}) {
    const char* hosts = std::getenv(variable);
    if (hosts == nullptr || *hosts == '\0') continue;
    return std::string_view(hosts) == "*" ? hosts : loopback + ',' + hosts;
  }
  return loopback;
}

// One request, from when it is handed to libcurl until its response is made.
class Transfer {
 public:
  Transfer(CURLM* multi, int64_t id, const HttpRequest& request, std::string host,
           const HttpLimits& limits)
      : multi_(multi),
        id_(id),
        host_(std::move(host)),
        download_(request.download),
        room_(is_download() ? limits.download_bytes : limits.answer_bytes) {
    SetConnection(request, limits);
    if (request.file) {
      SetMultipartBody(request.fields, *request.file);
    } else if (!is_download()) {
      Set(CURLOPT_COPYPOSTFIELDS, EncodeForm(request.fields).c_str());
    }
    curl_multi_add_handle(multi_, handle_);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    curl_multi_remove_handle(multi_, handle_);
    curl_easy_cleanup(handle_);
    curl_mime_free(multipart_);
    if (file_ != nullptr) std::fclose(file_);
  }

  CURL* handle() const { return handle_; }
  int64_t id() const { return id_; }
  const std::string& host() const { return host_; }
  bool is_download() const { return !download_.empty(); }

  HttpResponse Finish(CURLcode result) {
    // libcurl's general wording, since the detailed one may quote an address with a key in it.
    if (result != CURLE_OK) {
      return {.is_error = true, .body = failure_ ? failure_ : curl_easy_strerror(result)};
    }
    if (is_download() && !(OpenFile() && std::fflush(file_) == 0 && fsync(fileno(file_)) == 0)) {
      return {.is_error = true, .body = kWriteFailure};
    }
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    if (is_download() && status / 100 == 2 && !EndIsMarked()) {
      return {.is_error = true, .body = kUnmarkedEnd};
    }
    return {.status = static_cast<int>(status), .body = std::move(body_)};
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(handle_, option, value);
  }

  void SetConnection(const HttpRequest& request, const HttpLimits& limits) {
    const auto time = request.file || is_download() ? limits.file_time : limits.form_time;
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
    Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_time.count()));
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(time.count()));
    Set(CURLOPT_LOW_SPEED_LIMIT, kLeastSpeed);
    Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall_time.count()));
    Set(CURLOPT_NOSIGNAL, 1L);
    // Without this, giving a request up waits for a name server that may never answer.
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_WRITEDATA, this);
    Set(
        CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t count, void* self) -> size_t {
          return static_cast<Transfer*>(self)->Receive({bytes, count}) ? count : 0;
        });
  }

  // Whether the answer said where it ends, by a length or a last chunk, both of which libcurl holds
  // it to. An answer that ends only where the connection closes looks just the same when the
  // connection is lost halfway, so a file that came so may be part of one.
  bool EndIsMarked() const {
    long version = 0;
    curl_easy_getinfo(handle_, CURLINFO_HTTP_VERSION, &version);
    // Later versions mark the end of every answer.
    if (version >= CURL_HTTP_VERSION_2_0) return true;
    curl_off_t length = -1;
    curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length >= 0) return true;
    curl_header* coding = nullptr;
    if (curl_easy_header(handle_, "Transfer-Encoding", 0, CURLH_HEADER, -1, &coding) != CURLHE_OK) {
      return false;
    }
    std::string value = coding->value;
    std::ranges::transform(value, value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value.find("chunked") != std::string::npos;
  }

  void SetMultipartBody(const FormFields& fields, const FormFile& file) {
    multipart_ = curl_mime_init(handle_);
    const auto add_part = [this](const std::string& name) {
      curl_mimepart* part = curl_mime_addpart(multipart_);
      curl_mime_name(part, name.c_str());
      return part;
    };
    for (const auto& [name, value] : fields) {
      curl_mime_data(add_part(name), value.data(), value.size());
    }
    curl_mimepart* part = add_part(file.field);
    curl_mime_filedata(part, file.path.c_str());
    curl_mime_type(part, file.content_type.c_str());
    Set(CURLOPT_MIMEPOST, multipart_);
  }

  bool Receive(std::string_view bytes) {
    if (bytes.size() > room_) {
      failure_ = "The answer is too large";
      return false;
    }
    room_ -= bytes.size();
    if (!is_download()) {
      body_ += bytes;
    } else if (!OpenFile() || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      failure_ = kWriteFailure;
    }
    return failure_ == nullptr;
  }

  bool OpenFile() {
    if (file_ == nullptr) {
      MakeDirectories(download_.parent_path());
      // The draft's name is this process's own. Whatever already stands there was left by one
      // that had the same process id, or put there by someone else: it is never written through,
      // so that a pipe cannot hold the download up and a link cannot lead it elsewhere.
      unlink(download_.c_str());
      const int descriptor =
          open(download_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (descriptor >= 0) file_ = fdopen(descriptor, "wb");
      if (descriptor >= 0 && file_ == nullptr) close(descriptor);
    }
    return file_ != nullptr;
  }

  CURLM* multi_;
  CURL* handle_ = curl_easy_init();
  curl_mime* multipart_ = nullptr;
  int64_t id_;
  std::string host_;
  Path download_;
  size_t room_;
  std::FILE* file_ = nullptr;
  std::string body_;
  const char* failure_ = nullptr;
};

using Transfers = std::map<CURL*, std::unique_ptr<Transfer>>;

// A request that waits for a connection to its host.
struct Queued {
  int64_t id;
  HttpRequest request;
  std::string host;
};

// The scheme, host and port, which share connections. An address that cannot be read has itself
// for its host, and fails as soon as it is started.
std::string HostOf(const std::string& url) {
  CURLU* parts = curl_url();
  std::string host = url;
  if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    host.clear();
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
      char* text = nullptr;
      if (curl_url_get(parts, part, &text, CURLU_DEFAULT_PORT) == CURLUE_OK) host += text;
      host += ' ';
      curl_free(text);
    }
  }
  curl_url_cleanup(parts);
  return host;
}

bool AnyPost(const Transfers& transfers, const std::deque<Queued>& queue) {
  return std::ranges::any_of(transfers,
                             [](const auto& entry) { return !entry.second->is_download(); }) ||
         std::ranges::any_of(queue,
                             [](const Queued& each) { return each.request.download.empty(); });
}

// Starts, in the order in which they came, the requests whose hosts have room for them.
void StartQueued(CURLM* multi, const HttpLimits& limits, std::deque<Queued>& queue,
                 Transfers& transfers) {
  std::map<std::string, size_t> open;
  for (const auto& [handle, transfer] : transfers) ++open[transfer->host()];
  std::erase_if(queue, [&](Queued& each) {
    size_t& to_host = open[each.host];
    if (to_host >= std::max<size_t>(1, limits.connections_per_host)) return false;
    ++to_host;
    auto transfer =
        std::make_unique<Transfer>(multi, each.id, each.request, std::move(each.host), limits);
    transfers.emplace(transfer->handle(), std::move(transfer));
    return true;
  });
}

// Whether the request was still waiting or under way. Stopping a transfer closes its connection,
// which frees its place at the host.
bool Remove(int64_t id, std::deque<Queued>& queue, Transfers& transfers) {
  if (std::erase_if(queue, [id](const Queued& each) { return each.id == id; }) > 0) return true;
  return std::erase_if(transfers, [id](const auto& entry) { return entry.second->id() == id; }) > 0;
}

// TLS writes to its socket in a way that raises SIGPIPE when the other side has gone.
void BlockBrokenPipeSignal() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

HttpWorker::HttpWorker(const HttpLimits& limits) : limits_(limits), thread_([this] { Run(); }) {}

HttpWorker::~HttpWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    if (multi_ != nullptr) curl_multi_wakeup(multi_);
  }
  thread_.join();
  curl_multi_cleanup(multi_);
}

void HttpWorker::Start(int64_t id, HttpRequest request) {
  const std::lock_guard lock(mutex_);
  news_.waiting.emplace_back(id, std::move(request));
  if (multi_ != nullptr) curl_multi_wakeup(multi_);
}

void HttpWorker::GiveUp(std::vector<int64_t> ids) {
  const std::lock_guard lock(mutex_);
  news_.given_up.insert(news_.given_up.end(), ids.begin(), ids.end());
  if (multi_ != nullptr) curl_multi_wakeup(multi_);
}

HttpWorker::Finished HttpWorker::TakeFinished() {
  const std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

HttpWorker::News HttpWorker::TakeNews() {
  const std::lock_guard lock(mutex_);
  return std::exchange(news_, {});
}

void HttpWorker::Finish(int64_t id, HttpResponse response) {
  const std::lock_guard lock(mutex_);
  finished_.emplace_back(id, std::move(response));
}

void HttpWorker::Run() {
  BlockBrokenPipeSignal();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  CURLM* multi = curl_multi_init();
  {
    const std::lock_guard lock(mutex_);
    multi_ = multi;
  }

  Transfers transfers;
  std::deque<Queued> queue;
  std::optional<Clock::time_point> deadline;
  while (true) {
    auto [waiting, given_up] = TakeNews();
    for (auto& [id, request] : waiting) {
      std::string host = HostOf(request.url);
      queue.push_back({id, std::move(request), std::move(host)});
    }
    for (const int64_t id : given_up) {
      if (Remove(id, queue, transfers)) Finish(id, {.is_error = true, .body = kGivenUp});
    }
    if (stopping_ && !deadline) {
      deadline = Clock::now() + kExitGrace;
      // Downloads are abandoned at the exit, so posts that wait behind them go out at once.
      std::erase_if(transfers, [](const auto& entry) { return entry.second->is_download(); });
      std::erase_if(queue, [](const Queued& each) { return !each.request.download.empty(); });
    }
    StartQueued(multi, limits_, queue, transfers);
    int count = 0;
    curl_multi_perform(multi, &count);
    bool finished = false;
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
      const auto transfer = std::move(transfers.extract(message->easy_handle).mapped());
      Finish(transfer->id(), transfer->Finish(message->data.result));
      finished = true;
    }
    if (deadline && (!AnyPost(transfers, queue) || Clock::now() >= *deadline)) return;
    // What waited for those connections goes at once.
    if (finished && !queue.empty()) continue;
    curl_multi_poll(multi, nullptr, 0, stopping_ ? kExitWaitMs : kIdleWaitMs, nullptr);
  }
}

}  // namespace platform
