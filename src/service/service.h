#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/loop/calendar.h"
#include "platform/storage/files.h"
#include "service/http_server.h"
#include "service/matchmaker.h"
#include "service/score_operations.h"

namespace quillomar {

// In the documents directory, unless the service is told otherwise.
inline constexpr char kServiceDataFile[] = "ScoreService.db";

struct ServiceOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // Any free one.
  std::string api_key = std::string(40, '0');
  std::string game_id = std::string(10, '0');
  platform::Path data_file;
  // The directory that holds the packs' files, which are served as /quillomar/NAME.
  platform::Path pack_directory;
  // Dates the scores and the hosted games. It is called on the service's threads.
  platform::Calendar calendar = platform::SystemLocalTime;
  // How many connections it serves at once, and how many more may wait.
  HttpServer::Rooms rooms;
};

// What of its data file and packs folder the service cannot use, each named with the reason, as
// in "the data file /srv/scores: it is a folder", and with where it keeps the scores instead if
// anywhere. It only looks, and writes nothing.
std::vector<std::string> UnusableFiles(const ServiceOptions& options);

// Stands in for the score service, the pack server and the matchmaker, on threads of its own, for
// as long as it lives. It touches no file until a request needs one.
class Service {
 public:
  explicit Service(const ServiceOptions& options);

  // Such as "http://127.0.0.1:8080", or nothing if the service could not listen.
  const std::optional<std::string>& address() const { return address_; }
  const std::optional<int>& port() const { return port_; }
  // Why it could not listen, such as "Address already in use".
  const std::string& listen_failure() const;

 private:
  ScoreOperations scores_;
  Matchmaker matchmaker_;
  std::optional<int> port_;
  std::optional<std::string> address_;
  HttpServer server_;  // Last, so that it has stopped before what it serves is gone.
};

}  // namespace quillomar
