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

void HttpClient::PostForm(Scope& scope, std::string url, FormFields fields, Callback callback) {
  Send(scope, {std::move(url), std::move(fields)}, std::move(callback));
}

void HttpClient::PostFile(Scope& scope, std::string url, FormFields fields, FormFile file,
                          Callback callback) {
  Send(scope, {std::move(url), std::move(fields), std::move(file)}, std::move(callback));
}

void HttpClient::Download(Scope& scope, std::string url, Path destination, Callback callback) {
  // Each request has a draft of its own, so that two for one file cannot mix their bytes.
  Path draft = fmt::format("{}.{}-{}.part", destination.string(), getpid(), last_id_);
  Send(scope, {.url = std::move(url), .download = std::move(draft)}, std::move(callback),
       std::move(destination));
}

void HttpClient::Send(Scope& scope, HttpRequest request, Callback callback, Path destination) {
  if (!worker_) worker_ = std::make_unique<HttpWorker>(limits_);
  pending_[++last_id_] = {scope.lifetime(), std::move(callback), request.download,
                          std::move(destination)};
  worker_->Start(last_id_, std::move(request));
}

void HttpClient::Deliver() {
  if (pending_.empty()) return;
  for (auto& [id, response] : worker_->TakeFinished()) {
    const Pending pending = std::move(pending_.extract(id).mapped());
    if (!pending.draft.empty()) {
      if (response.succeeded() && !RenameFile(pending.draft, pending.destination)) {
        response = {.is_error = true, .body = "The file could not be written"};
      }
      RemoveFile(pending.draft);
    }
    if (pending.callback && !pending.owner.expired()) pending.callback(response);
  }
}

}  // namespace platform
