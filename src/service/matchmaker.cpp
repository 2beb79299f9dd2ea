/*
 * Answers the three matchmaker requests from one map of hosted games, keyed by sender address and
 * chosen id. Each request takes the mutex, drops the entries that have gone stale, and only then
 * runs its operation, so the private methods rely on the lock being held already. Announcing adds
 * or refreshes an entry, and evicts one of the most crowded address when the list is full.
 */
#include "service/matchmaker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "platform/net/lan_discovery.h"
#include "platform/text/utf8.h"

namespace quillomar {
namespace {

using Answer = HttpServer::Answer;
using Request = HttpServer::Request;

constexpr char kSuccess[] = R"({"success":true})";

// Announce and Withdraw both cut the id here, so an overlong id still leads to the same key.
std::string ShortField(const Request& request, const std::string& name) {
  return std::string(platform::CutUtf8(request.Field(name), platform::ServerCard::kMaxTextBytes));
}

}  // namespace

void Matchmaker::AddTo(HttpServer& server) {
  for (const auto& [path, operation] : {std::pair("/matchmaker/announce", &Matchmaker::Announce),
                                        std::pair("/matchmaker/withdraw", &Matchmaker::Withdraw),
                                        std::pair("/matchmaker/list", &Matchmaker::List)}) {
    server.Post(path, [this, run = operation](const Request& request) {
      const std::lock_guard lock(mutex_);
      // No timer does this: stale entries go when the next request comes, before anything is
      // counted or listed.
      ForgetSilentHosts();
      return (this->*run)(request);
    });
  }
}

Answer Matchmaker::Announce(const Request& request) {
  const Key key(request.sender, ShortField(request, "id"));
  const auto address = platform::Endpoint::Parse(request.sender + ":" + request.Field("port"));
  if (key.second.empty() || !address) return Refusal(400, "A game needs an id, a port and IPv4");
  // A game already listed skips both limits, so it can refresh itself in a full list. The sender's
  // own limit is tested first, so that a refused newcomer evicts nobody.
  if (!entries_.contains(key)) {
    if (EntriesFrom(request.sender) >= kMaxEntriesPerSender) {
      return Refusal(429, "Too many games from one address");
    }
    if (entries_.size() >= kMaxEntries) MakeRoom();
  }
  // The new number makes a refreshed entry the youngest, and so the last of its sender's to be
  // evicted.
  entries_[key] = {address->port, ShortField(request, "name"), ShortField(request, "text"),
                   calendar_(), ++announcements_};
  return {.body = kSuccess};
}

// As the service's connections do: the address that holds the most gives up its oldest, so that
// many addresses that each keep to their share cannot shut a newcomer out.
void Matchmaker::MakeRoom() {
  std::map<std::string, std::pair<size_t, Entries::iterator>> senders;  // Count and oldest.
  for (auto each = entries_.begin(); each != entries_.end(); ++each) {
    auto [found, first] = senders.try_emplace(each->first.first, 0, each);
    auto& [count, oldest] = found->second;
    ++count;
    if (each->second.announcement < oldest->second.announcement) oldest = each;
  }
  const auto gives_way = std::ranges::max_element(senders, [](const auto& one, const auto& other) {
    const auto& [count, oldest] = one.second;
    const auto& [other_count, other_oldest] = other.second;
    // Between equal counts, the sender with the older oldest entry ranks higher: if two hold 3
    // each, with oldest announcements 4 and 7, number 4 goes.
    if (count != other_count) return count < other_count;
    return oldest->second.announcement > other_oldest->second.announcement;
  });
  if (gives_way != senders.end()) entries_.erase(gives_way->second.second);
}

Answer Matchmaker::Withdraw(const Request& request) {
  // Withdrawing an unknown id erases nothing and still succeeds.
  entries_.erase({request.sender, ShortField(request, "id")});
  return {.body = kSuccess};
}

Answer Matchmaker::List(const Request& /*request*/) {
  auto list = nlohmann::json::array();
  for (const auto& [key, entry] : entries_) {
    list.push_back({{"host", key.first},
                    {"id", key.second},
                    {"port", entry.port},
                    {"name", entry.name},
                    {"text", entry.text}});
  }
  // Names and texts come from clients; with the default handler, invalid UTF-8 in them would make
  // dump throw.
  return {.body = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

size_t Matchmaker::EntriesFrom(const std::string& sender) const {
  size_t count = 0;
  // Keys sort by sender first, so one sender's entries are adjacent and the walk stops at the next
  // sender.
  for (auto each = entries_.lower_bound({sender, ""});
       each != entries_.end() && each->first.first == sender; ++each) {
    ++count;
  }
  return count;
}

void Matchmaker::ForgetSilentHosts() {
  const platform::LocalTime now = calendar_();
  // The clock may have been put back.
  std::erase_if(entries_, [now](const auto& each) {
    // Without abs, an entry dated a minute ahead would outlive its 15 seconds by that minute.
    return std::chrono::abs(now - each.second.announced) > kEntryLife;
  });
}

}  // namespace quillomar
