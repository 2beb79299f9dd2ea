#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace quillomar {

// Tells on standard error of what went wrong and where. The first time of a kind is told at once;
// its repeats are counted and told at most once a second, so that a flood of them is heard without
// flooding the log. It names at most kMostKinds kinds at a time: beyond them, every new one is only
// counted with the other newcomers, and that count too is told at most once a second. A kind that
// has been quiet for kForgetTime is forgotten, after its untold repeats, to make room: a sender
// that comes after a flood of ever new ones is named within seconds, and since each place takes a
// new kind at most once in that time, what it keeps and what it tells a second stay bounded
// whatever the number of senders. Any thread may call it.
class FailureReport {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kMostKinds = 64;
  static constexpr auto kForgetTime = std::chrono::seconds(3);

  // What the service did, as in "the service failed in accepting: …", and what many of them are
  // called, such as "failures".
  FailureReport(std::string deed, std::string many)
      : deed_(std::move(deed)), others_(std::move(many) + " of other kinds") {}
  FailureReport(const FailureReport&) = delete;
  FailureReport& operator=(const FailureReport&) = delete;
  // Tells of the repeats that are still untold.
  ~FailureReport();

  void Note(const std::string& where, const std::string& what,
            Clock::time_point now = Clock::now());

 private:
  using Key = std::pair<std::string, std::string>;
  struct Tally {
    // The clock's start until it first tells, long past.
    Clock::time_point told;
    size_t untold = 0;
    Clock::time_point last;
  };
  static constexpr auto kQuietTime = std::chrono::seconds(1);

  // Counts one more. Returns how many of them to tell of now, 0 being the first time, or nothing
  // while the quiet time lasts.
  static std::optional<size_t> Counted(Tally& tally, bool first, Clock::time_point now);
  void ForgetQuietKinds(Clock::time_point now);
  // `repeats` is 0 for the first time.
  void Tell(const Key& kind, size_t repeats) const;
  void TellOthers(size_t count) const;

  const std::string deed_;
  const std::string others_;
  std::mutex mutex_;
  std::map<Key, Tally> kinds_;
  // Of the kinds that came while kinds_ was full.
  Tally newcomers_;
};

}  // namespace quillomar
