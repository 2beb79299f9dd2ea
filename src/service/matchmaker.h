#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/loop/calendar.h"
#include "service/http_server.h"

namespace quillomar {

// The list of the games that are being hosted, kept in memory. A host announces itself again and
// again, and is forgotten once it withdraws or falls silent. An entry's address is the one that
// its announcement came from, so nobody can list or remove another machine's game. A full list
// makes room for a newcomer.
class Matchmaker {
 public:
  static constexpr std::chrono::seconds kEntryLife{15};
  static constexpr size_t kMaxEntries = 200;
  // So that one machine cannot fill the list and shut everybody else out.
  static constexpr size_t kMaxEntriesPerSender = 10;

  explicit Matchmaker(platform::Calendar calendar) : calendar_(std::move(calendar)) {}

  // The server must end before this object does.
  void AddTo(HttpServer& server);

 private:
  // The host's address, and the identifier that it chose.
  using Key = std::pair<std::string, std::string>;
  struct Entry {
    int port;
    std::string name;
    std::string text;
    platform::LocalTime announced;
    // Counts the announcements, so that the oldest is known even when the clock stands still.
    uint64_t announcement;
  };
  using Entries = std::map<Key, Entry>;

  HttpServer::Answer Announce(const HttpServer::Request& request);
  HttpServer::Answer Withdraw(const HttpServer::Request& request);
  HttpServer::Answer List(const HttpServer::Request& request);
  void ForgetSilentHosts();
  void MakeRoom();
  size_t EntriesFrom(const std::string& sender) const;

  platform::Calendar calendar_;
  std::mutex mutex_;
  Entries entries_;
  uint64_t announcements_ = 0;
};

}  // namespace quillomar
