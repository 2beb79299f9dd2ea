#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quillomar {

// A small web server on threads of its own. Handlers are added before it starts, and several may
// run at once. It waits for no client: a slow one holds only its own connection, and only until
// its deadline.
class HttpServer {
 public:
  // A client has this long from connecting to have sent its whole request, head and body.
  static constexpr std::chrono::milliseconds kRequestTime = std::chrono::seconds(10);

  struct Request {
    std::string path;
    // The fields of the form or query. Of a name that comes twice, the first value.
    std::map<std::string, std::string> fields;
    // The numeric address that it came from.
    std::string sender;

    // Empty when the field is missing.
    std::string Field(const std::string& name) const;
  };
  struct Answer {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
  };
  using Handler = std::function<Answer(const Request&)>;

  explicit HttpServer(std::chrono::milliseconds request_time = kRequestTime);
  // Cuts every connection, so that no client can hold it up.
  ~HttpServer();

  // A pattern is a regular expression for the whole path.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  // Returns the port, or nothing if it cannot be had. Port 0 asks for any free one.
  std::optional<int> Start(const std::string& host, int port);

 private:
  class Listener;

  std::unique_ptr<Listener> listener_;
};

// A JSON object whose member "error" is the reason.
HttpServer::Answer Refusal(int status, const std::string& reason);

}  // namespace quillomar
