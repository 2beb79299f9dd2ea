#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/scope.h"
#include "platform/net/http_client.h"

namespace platform {

struct FacebookSettings {
  std::string access_token;
  std::string graph_address;
};

struct FacebookEvent {
  bool is_error = false;
  // The service's answer, or in the case of an error a text for the player. Never the token.
  std::string response;
};

// Posts to the Facebook graph. There is no log-in dialog on the desktop: the player brings an
// access token, and without one the log-in fails.
class Facebook {
 public:
  using Listener = std::function<void(const FacebookEvent&)>;

  Facebook(HttpClient& http, FacebookSettings settings);

  // The listener is called later. The token already settles the application and its permissions.
  void LogIn(Scope& scope, const std::string& app_id, const std::vector<std::string>& permissions,
             Listener listener);

  // Posts to a graph path such as "me/photos". An answer without a success status is an error.
  void Post(Scope& scope, const std::string& path, FormFields fields,
            const std::optional<FormFile>& file, Listener listener = {});

 private:
  bool has_account() const;
  FacebookEvent EventOf(const HttpResponse& response) const;

  HttpClient& http_;
  FacebookSettings settings_;
};

}  // namespace platform
