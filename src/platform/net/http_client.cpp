#include "platform/net/http_client.h"

#include <fmt/core.h>
#include <unistd.h>

#include "platform/net/http_worker.h"

namespace platform {

HttpClient::HttpClient(Loop& loop, const HttpLimits& limits) : limits_(limits), scope_(loop) {
  scope_.EachFrame([this] { Deliver(); }, Phase::kCompletions);
}

HttpClient::~HttpClient() {
  worker_.reset();
  for (const auto& [id, pending] : pending_) {
    if (!pending.draft.empty()) RemoveFile(pending.draft);
  }
}

HttpClient::RequestId HttpClient::PostForm(Scope& scope, std::string url, FormFields fields,
                                           Callback callback) {
  return Send(scope, {std::move(url), std::move(fields)}, std::move(callback));
}

HttpClient::RequestId HttpClient::PostFile(Scope& scope, std::string url, FormFields fields,
                                           FormFile file, Callback callback) {
  return Send(scope, {std::move(url), std::move(fields), std::move(file)}, std::move(callback));
}

HttpClient::RequestId HttpClient::Download(Scope& scope, std::string url, Path destination,
                                           Callback callback) {
  return Send(scope, {.url = std::move(url)}, std::move(callback), std::move(destination));
}

void HttpClient::GiveUp(const std::vector<RequestId>& ids) {
  std::vector<RequestId> giving_up;
  for (const RequestId id : ids) {
    const auto found = pending_.find(id);
    if (found == pending_.end() || found->second.given_up) continue;
    found->second.given_up = true;
    found->second.callback = {};
    giving_up.push_back(id);
  }
  // The worker still tells of each one's end, and only then is its draft removed: until then the
  // worker may be writing it.
  if (!giving_up.empty()) worker_->GiveUp(std::move(giving_up));
}

void HttpClient::GiveUpOrphans() {
  std::vector<RequestId> orphans;
  for (const auto& [id, pending] : pending_) {
    if (!pending.given_up && !pending.destination.empty() && pending.owner.expired()) {
      orphans.push_back(id);
    }
  }
  GiveUp(orphans);
}

HttpClient::RequestId HttpClient::Send(Scope& scope, HttpRequest request, Callback callback,
                                       Path destination) {
  if (!worker_) worker_ = std::make_unique<HttpWorker>(limits_);
  const int64_t id = ++last_id_;
  // Each download has a draft of its own, so that two for one file cannot mix their bytes. The
  // process id in its name tells a later start whether its writer is still running.
  if (!destination.empty()) {
    request.download = fmt::format("{}.{}-{}.part", destination.string(), getpid(), id);
  }
  pending_[id] = {scope.lifetime(), std::move(callback), request.download, std::move(destination)};
  worker_->Start(id, std::move(request));
  return id;
}

void HttpClient::Deliver() {
  if (pending_.empty()) return;
  GiveUpOrphans();
  for (auto& [id, response] : worker_->TakeFinished()) {
    const Pending pending = std::move(pending_.extract(id).mapped());
    if (!pending.draft.empty()) {
      if (!pending.given_up && response.succeeded() &&
          !RenameFile(pending.draft, pending.destination)) {
        response = {.is_error = true, .body = "The file could not be written"};
      }
      RemoveFile(pending.draft);
    }
    if (pending.callback && !pending.owner.expired()) pending.callback(response);
  }
}

}  // namespace platform
