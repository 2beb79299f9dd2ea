#include "service/service.h"

#include <fmt/core.h>

#include <utility>

namespace quillomar {
namespace {

// A plain file name, which cannot lead out of the directory.
constexpr char kPackFilePattern[] = R"(/quillomar/\w{1,64}\.(txt|wav))";

void ServePacks(HttpServer& server, const platform::Path& directory) {
  server.Get(kPackFilePattern, [directory](const HttpServer::Request& request) {
    auto contents = platform::ReadFile(directory / platform::Path(request.path).filename());
    if (!contents) return Refusal(404, "No such file");
    return HttpServer::Answer{200, std::move(*contents), "application/octet-stream"};
  });
}

}  // namespace

Service::Service(const ServiceOptions& options)
    : scores_(options.api_key, options.game_id, options.data_file, options.calendar),
      matchmaker_(options.calendar) {
  scores_.AddTo(server_);
  matchmaker_.AddTo(server_);
  if (!options.pack_directory.empty()) ServePacks(server_, options.pack_directory);
  if (const auto port = server_.Start(options.host, options.port)) {
    const bool is_ipv6 = options.host.find(':') != std::string::npos;
    const std::string host = is_ipv6 ? "[" + options.host + "]" : options.host;
    address_ = fmt::format("http://{}:{}", host, *port);
  }
}

}  // namespace quillomar
