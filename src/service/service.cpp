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

Service::Service(const ServiceSettings& settings)
    : scores_(settings.api_key, settings.game_id, settings.data_file, settings.calendar) {
  scores_.AddTo(server_);
  if (!settings.pack_directory.empty()) ServePacks(server_, settings.pack_directory);
  if (const auto port = server_.Start(settings.host, settings.port)) {
    const bool is_ipv6 = settings.host.find(':') != std::string::npos;
    const std::string host = is_ipv6 ? "[" + settings.host + "]" : settings.host;
    address_ = fmt::format("http://{}:{}", host, *port);
  }
}

}  // namespace quillomar
