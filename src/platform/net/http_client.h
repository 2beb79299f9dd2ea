#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/loop/scope.h"
#include "platform/net/http_message.h"

namespace platform {

class HttpWorker;

// Makes HTTP and HTTPS requests on a thread of its own, which starts with the first request, and
// calls back in Phase::kCompletions. A request outlives its scope: only the callback is dropped.
// Each host has a few requests under way at once, and the rest wait their turn in order.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(Loop& loop, const HttpLimits& limits = {});
  // Gives posts that are under way a moment to get out, and abandons the rest.
  ~HttpClient();

  // The body is application/x-www-form-urlencoded.
  void PostForm(Scope& scope, std::string url, FormFields fields, Callback callback = {});
  // The body is multipart/form-data, with the file last.
  void PostFile(Scope& scope, std::string url, FormFields fields, FormFile file,
                Callback callback = {});

  // `destination` is replaced, just before the callback, only by a whole answer that came with a
  // success status. Otherwise it is left as it was. An answer is whole when it arrived as far as
  // its stated length or last chunk; one that ends only where the server closed the connection is
  // an error, since a connection lost halfway ends it just the same.
  void Download(Scope& scope, std::string url, Path destination, Callback callback = {});

  // The requests whose completions have not been delivered yet.
  int outstanding() const { return static_cast<int>(pending_.size()); }
  // Runs the callbacks of the requests that have ended. Every frame does this by itself.
  void Deliver();

 private:
  struct Pending {
    Lifetime owner;
    Callback callback;
    Path draft;
    Path destination;
  };

  void Send(Scope& scope, HttpRequest request, Callback callback, Path destination = {});

  HttpLimits limits_;
  int64_t last_id_ = 0;
  std::map<int64_t, Pending> pending_;
  std::unique_ptr<HttpWorker> worker_;
  Scope scope_;
};

}  // namespace platform
