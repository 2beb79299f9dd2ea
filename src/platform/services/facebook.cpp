/*
 * Sends form posts to the graph and turns each reply into a FacebookEvent. LogIn sends nothing: it
 * only reports whether the token and the graph address are set. Post checks the same by itself, so
 * it does not depend on an earlier LogIn. Replies pass through EventOf, which picks their text and
 * cuts the token out.
 */
#include "platform/services/facebook.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <utility>

namespace platform {
namespace {

constexpr double kLogInMs = 200;
constexpr size_t kMaxReasonLength = 300;
constexpr char kNoAccount[] = "Cannot log in to Facebook: no access token or graph address is set.";

// The graph explains a refusal in {"error": {"message": ...}}. Anything else is not for players.
std::string ReasonOf(const HttpResponse& response) {
  // With exceptions off, a body that is not JSON gives a discarded value, in which contains finds
  // nothing, so it ends at the general text below.
  const auto answer = nlohmann::json::parse(response.body, nullptr, false);
  const nlohmann::json::json_pointer message("/error/message");
  if (answer.contains(message) && answer[message].is_string()) {
    auto reason = answer[message].get<std::string>();
    if (reason.size() <= kMaxReasonLength) return reason;
  }
  return fmt::format("Facebook refused the post (status {}).", response.status);
}

}  // namespace

Facebook::Facebook(HttpClient& http, FacebookSettings settings)
    : http_(http), settings_(std::move(settings)) {}

bool Facebook::has_account() const {
  return !settings_.access_token.empty() && !settings_.graph_address.empty();
}

void Facebook::LogIn(Scope& scope, const std::string& /*app_id*/,
                     const std::vector<std::string>& /*permissions*/, Listener listener) {
  const FacebookEvent event = has_account() ? FacebookEvent{} : FacebookEvent{true, kNoAccount};
  scope.After(kLogInMs, [event, listener = std::move(listener)] { listener(event); });
}

void Facebook::Post(Scope& scope, const std::string& path, FormFields fields,
                    const std::optional<FormFile>& file, Listener listener) {
  if (!listener) listener = [](const FacebookEvent&) {};
  if (!has_account()) {
    scope.After(0, [listener = std::move(listener)] { listener({true, kNoAccount}); });
    return;
  }
  const std::string& graph = settings_.graph_address;
  const std::string url = graph + (graph.ends_with('/') ? "" : "/") + path;
  // In the body, since addresses end up in logs.
  fields.emplace_back("access_token", settings_.access_token);
  // The handler holds `this`, so this object has to be there when the reply comes.
  const auto report = [this, listener = std::move(listener)](const HttpResponse& response) {
    listener(EventOf(response));
  };
  if (file) {
    http_.PostFile(scope, url, std::move(fields), *file, report);
  } else {
    http_.PostForm(scope, url, std::move(fields), report);
  }
}

FacebookEvent Facebook::EventOf(const HttpResponse& response) const {
  // Only a reply that has neither is_error nor a success status is searched for a reason. Other
  // bodies go on as they are.
  const bool refused = !response.is_error && !response.succeeded();
  std::string text = refused ? ReasonOf(response) : response.body;
  // The complaint about a bad token quotes it.
  const std::string& token = settings_.access_token;
  // Erasing pulls the rest of the text back to `at`, so the search goes on from there: for the
  // token "ab", "ababc" becomes "abc" and then "c". The loop needs a non-empty token to end, which
  // Post has checked.
  for (size_t at = 0; (at = text.find(token, at)) != std::string::npos;) {
    text.erase(at, token.size());
  }
  return {!response.succeeded(), text};
}

}  // namespace platform
