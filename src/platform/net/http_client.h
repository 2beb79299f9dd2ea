#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/scope.h"
#include "platform/net/http_message.h"

namespace platform {

class HttpWorker;

// Makes HTTP and HTTPS requests on a thread of its own, which starts with the first request, and
// calls back in Phase::kCompletions. Each host has a few requests under way at once, and the rest
// wait their turn in order. A post outlives its scope, since what it tells the service counts
// whoever waits for the answer: only its callback is dropped. A download whose scope has ended is
// given up, since nobody would take its file.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  // Names a request for as long as it is outstanding.
  using RequestId = int64_t;

  explicit HttpClient(Loop& loop, const HttpLimits& limits = {});
  // Gives posts that are under way a moment to get out, and abandons the rest.
  ~HttpClient();

  // The body is application/x-www-form-urlencoded.
  RequestId PostForm(Scope& scope, std::string url, FormFields fields, Callback callback = {});
  // The body is multipart/form-data, with the file last.
  RequestId PostFile(Scope& scope, std::string url, FormFields fields, FormFile file,
                     Callback callback = {});

  // `destination` is replaced, just before the callback, only by a whole answer that came with a
  // success status. Otherwise it is left as it was. An answer is whole when it arrived as far as
  // its stated length or last chunk; one that ends only where the server closed the connection is
  // an error, since a connection lost halfway ends it just the same.
  RequestId Download(Scope& scope, std::string url, Path destination, Callback callback = {});

  // Takes the requests out of their hosts' queues, or closes their connections, so that the next
  // ones to those hosts need not wait for them. Their callbacks are never called, and a download
  // leaves its destination as it was. A request that has already been delivered is left alone.
  // All go at once: given up one by one, the later ones might take the places of the earlier.
  void GiveUp(const std::vector<RequestId>& ids);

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
    bool given_up = false;
  };

  RequestId Send(Scope& scope, HttpRequest request, Callback callback, Path destination = {});
  // The downloads whose scopes have ended.
  void GiveUpOrphans();

  HttpLimits limits_;
  RequestId last_id_ = 0;
  std::map<RequestId, Pending> pending_;
  std::unique_ptr<HttpWorker> worker_;
  Scope scope_;
};

}  // namespace platform
