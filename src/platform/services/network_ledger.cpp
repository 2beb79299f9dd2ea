/*
 * Reads the whole file into memory once and answers queries from there, so Entries does not touch
 * the disk. Add writes to the file first and to memory only after that has worked, so an entry
 * that was not stored is not reported either. New entries go to the end in both places, which
 * keeps the oldest first.
 */
#include "platform/services/network_ledger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

// Some hundred thousand entries: years of play.
constexpr size_t kLargestLedger = 16 << 20;

using Json = nlohmann::json;

std::optional<NetworkLedger::Entry> Parse(std::string_view line) {
  // Add writes its line break in front and none behind, so a file that it has begun starts with an
  // empty line.
  if (line.empty()) return std::nullopt;
  // Covers broken JSON as well as a missing key or a value of the wrong type, so that a bad line
  // costs only itself.
  try {
    const Json json = Json::parse(line);
    return NetworkLedger::Entry{
        json.at("network"),
        json.at("kind"),
        json.at("id"),
        std::chrono::local_days(std::chrono::days(json.at("day").get<int>())),
        {json.at("player"), json.at("value"), json.at("text")}};
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

}  // namespace

NetworkLedger::NetworkLedger(Path file) : file_(std::move(file)) {
  const FileRead read = ReadWholeFile(file_, kLargestLedger);
  if (!read.reason.empty()) Warn("the networks start empty: {} ({})", file_.string(), read.reason);
  ForEachLine(read.contents, [this](std::string_view line) {
    if (auto entry = Parse(line)) entries_.push_back(std::move(*entry));
  });
}

bool NetworkLedger::Add(const Entry& entry) {
  // Told once: every score and achievement would otherwise say it again.
  if (left_alone_) return false;
  if (const auto reason = WhyLeftAlone(file_)) {
    Warn("{} {}: nothing is added to it while the game runs", file_.string(), *reason);
    left_alone_ = true;
    return false;
  }
  // The keys have to match those in Parse. The day is stored as a number of days since the epoch,
  // so the day after the epoch is 1. Below, dump is told to replace invalid UTF-8, on which it
  // would otherwise throw.
  const Json json = {{"network", entry.network},
                     {"kind", entry.kind},
                     {"id", entry.id},
                     {"day", entry.day.time_since_epoch().count()},
                     {"player", entry.score.player},
                     {"value", entry.score.value},
                     {"text", entry.score.display_text}};
  // The line break comes first, so that a line that a crash cut short does not spoil this one.
  if (!AppendToFile(file_, '\n' + json.dump(-1, ' ', false, Json::error_handler_t::replace))) {
    return false;
  }
  entries_.push_back(entry);
  return true;
}

std::vector<NetworkLedger::Entry> NetworkLedger::Entries(Network network, Kind kind) const {
  std::vector<Entry> found;
  std::ranges::copy_if(entries_, std::back_inserter(found), [&](const Entry& entry) {
    return entry.network == network && entry.kind == kind;
  });
  return found;
}

}  // namespace platform
