#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace quillomar {

// A small web server on threads of its own. Handlers are added before it starts, and several may
// run at once.
class HttpServer {
 public:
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

  HttpServer();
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
  std::thread thread_;
};

// A JSON object whose member "error" is the reason.
HttpServer::Answer Refusal(int status, const std::string& reason);

}  // namespace quillomar
