#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace quillomar {

// Tells on standard error of what went wrong and where. The first time of a kind is told at once;
// its repeats are counted and told at most once a second, so that a flood of them is heard without
// flooding the log. Any thread may call it.
class FailureReport {
 public:
  // What the service did, as in "the service failed in accepting: …", and what many of them are
  // called, such as "failures".
  FailureReport(std::string deed, std::string many)
      : deed_(std::move(deed)), others_(std::move(many) + " of other kinds") {}
  FailureReport(const FailureReport&) = delete;
  FailureReport& operator=(const FailureReport&) = delete;
  // Tells of the repeats that are still untold.
  ~FailureReport();

  void Note(const std::string& where, const std::string& what);

 private:
  using Clock = std::chrono::steady_clock;
  using Key = std::pair<std::string, std::string>;
  struct Count {
    Clock::time_point told;
    size_t untold = 0;
  };
  static constexpr auto kQuietTime = std::chrono::seconds(1);
  static constexpr size_t kMostKinds = 64;

  // `repeats` is 0 for the first time.
  void Tell(const Key& kind, size_t repeats) const;

  const std::string deed_;
  const std::string others_;
  std::mutex mutex_;
  std::map<Key, Count> kinds_;
};

}  // namespace quillomar
