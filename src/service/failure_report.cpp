#include "service/failure_report.h"

#include "platform/log.h"

namespace quillomar {

FailureReport::~FailureReport() {
  for (const auto& [kind, tally] : kinds_) {
    if (tally.untold > 0) Tell(kind, tally.untold);
  }
  if (newcomers_.untold > 0) TellOthers(newcomers_.untold);
}

void FailureReport::Note(const std::string& where, const std::string& what, Clock::time_point now) {
  Key kind{where, what};
  const std::lock_guard lock(mutex_);
  // Kinds whose texts differ each time, such as the senders of a flood, must not grow the table
  // without end.
  const bool known = kinds_.contains(kind);
  if (!known && kinds_.size() >= kMostKinds) ForgetQuietKinds(now);
  if (!known && kinds_.size() >= kMostKinds) {
    // Its tally has never told before the first, and is told of that one at once.
    if (const auto count = Counted(newcomers_, false, now)) TellOthers(*count);
    return;
  }
  auto [found, first] = kinds_.try_emplace(std::move(kind));
  found->second.last = now;
  if (const auto repeats = Counted(found->second, first, now)) Tell(found->first, *repeats);
}

std::optional<size_t> FailureReport::Counted(Tally& tally, bool first, Clock::time_point now) {
  if (!first && now - tally.told < kQuietTime) {
    ++tally.untold;
    return std::nullopt;
  }
  const size_t count = first ? 0 : tally.untold + 1;
  tally.told = now;
  tally.untold = 0;
  return count;
}

void FailureReport::ForgetQuietKinds(Clock::time_point now) {
  std::erase_if(kinds_, [&](const auto& each) {
    const auto& [kind, tally] = each;
    if (now - tally.last < kForgetTime) return false;
    if (tally.untold > 0) Tell(kind, tally.untold);
    return true;
  });
}

void FailureReport::Tell(const Key& kind, size_t repeats) const {
  if (repeats == 0) {
    platform::Warn("the service {} {}: {}", deed_, kind.first, kind.second);
  } else {
    platform::Warn("the service {} {} {} more times: {}", deed_, kind.first, repeats, kind.second);
  }
}

void FailureReport::TellOthers(size_t count) const {
  platform::Warn("the service had more {}: {}", others_, count);
}

}  // namespace quillomar
