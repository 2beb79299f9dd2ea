// Runs the stand-in service alone, so that several copies of the game can share it.

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/log.h"
#include "service/addresses.h"
#include "service/service.h"

namespace quillomar {
namespace {

// Beside the program in a build directory, and under share/ once installed.
platform::Path DefaultPackDirectory() {
  // Only the packs directory is tested, through the overload that takes an error code, so a
  // missing place counts as false instead of throwing. When neither place has one, the path beside
  // the program is still returned.
  const platform::Path beside = platform::ExecutableDirectory();
  for (const platform::Path& place : {beside, beside / QUILLOMAR_INSTALLED_DATA}) {
    if (std::error_code error; std::filesystem::is_directory(place / "packs", error)) {
      return place / "packs" / "quillomar";
    }
  }
  return beside / "packs" / "quillomar";
}

// Splits at the last colon, so that the colons of a bracketed IPv6 address stay in the host:
// [::1]:8650 gives host ::1 and port 8650.
void SetListenAddress(ServiceOptions& options, const std::string& text) {
  const size_t colon = text.rfind(':');
  const char* end = text.data() + text.size();
  uint16_t port = 0;
  const bool has_host = colon != std::string::npos && colon > 0;
  // Without a host the range to parse is empty, which from_chars reports as an error, so :8650 is
  // refused. So is a port above 65535, which uint16_t cannot hold, and the check of ptr refuses
  // trailing text such as 80x.
  const auto parsed = std::from_chars(has_host ? &text[colon + 1] : end, end, port);
  if (parsed.ec != std::errc() || parsed.ptr != end) {
    throw std::runtime_error("--listen takes HOST:PORT, not " + text);
  }
  options.host = text.substr(0, colon);
  std::erase_if(options.host, [](char c) { return c == '[' || c == ']'; });
  options.port = port;
}

// A long-running server raises its soft limit on descriptors as far as the hard one allows, and
// no further than full rooms need: each connection, placed or waiting, holds one. Returns how many
// it may hold.
size_t RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  const rlim_t wanted = std::min<rlim_t>(limit.rlim_max, HttpServer::kMostDescriptors);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
    rlimit raised = limit;
    raised.rlim_cur = wanted;
    // Taken over only when the call succeeds, so that the result is the limit in force: a soft
    // limit of 1024 that cannot be raised is returned as 1024.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return static_cast<size_t>(std::min<rlim_t>(limit.rlim_cur, HttpServer::kMostDescriptors));
}

int Run(int argc, char** argv) {
  ServiceOptions options{
      .data_file = platform::UserDirectories("quillomar", {}).documents / kServiceDataFile,
      .pack_directory = DefaultPackDirectory()};
  std::string listen = "127.0.0.1:8650";
  CLI::App parser("Quillomar's stand-in score, language-pack and matchmaker service.");
  // Options take these defaults on when they are added, so this must come before the first
  // add_option.
  parser.option_defaults()->always_capture_default();
  parser.add_option("--listen", listen, "Where to listen; port 0 is any free one")
      ->type_name("HOST:PORT");
  parser.add_option("--data", options.data_file, "The file that keeps the scores");
  parser.add_option("--packs", options.pack_directory, "The directory of the packs' files");
  parser.add_option("--api-key", options.api_key, "The key that requests must carry");
  parser.add_option("--game-id", options.game_id, "The game that requests must name");
  try {
    parser.parse(argc, argv);
  } catch (const CLI::Success& help) {
    // A request for help ends here; a real parse error is no CLI::Success and goes on to the
    // handler in main.
    return parser.exit(help);
  }
  SetListenAddress(options, listen);
  const size_t descriptors = RaiseDescriptorLimit();
  options.rooms = HttpServer::RoomsFor(descriptors);

  // Blocked before the service's threads start, so that they inherit the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  for (const std::string& unusable : UnusableFiles(options)) {
    platform::Warn("the service cannot use {}", unusable);
  }
  const Service service(options);
  if (!service.port()) {
    throw std::runtime_error("cannot listen on " + listen + ": " + service.listen_failure());
  }
  // With port 0 the system picks the number, so it is asked of the service and not taken from the
  // options.
  for (const std::string& url : UrlsToHandOut(options.host, *service.port())) {
    fmt::print("Listening on {}\n", url);
  }
  fmt::print(
      "Serving {} connections at once, {} of one address, and {} more waiting, of the {} that "
      "it may hold open\n",
      options.rooms.places, options.rooms.per_address, options.rooms.waiting, descriptors);
  // Output to a pipe is buffered, and sigwait blocks until a signal comes, so without this a
  // reader would not see the address meanwhile.
  std::fflush(stdout);
  int signal = 0;
  // Being blocked, a stop signal stays pending until it is taken here; returning then destroys the
  // service in the ordinary way.
  sigwait(&stop_signals, &signal);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace quillomar

int main(int argc, char** argv) {
  try {
    return quillomar::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quillomar-service: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
