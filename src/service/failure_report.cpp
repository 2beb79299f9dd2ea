#include "service/failure_report.h"

#include "platform/log.h"

namespace quillomar {

FailureReport::~FailureReport() {
  for (const auto& [kind, count] : kinds_) {
    if (count.untold > 0) Tell(kind, count.untold);
  }
}

void FailureReport::Note(const std::string& where, const std::string& what) {
  Key kind{where, what};
  const auto now = Clock::now();
  const std::lock_guard lock(mutex_);
  // Texts that differ each time must not grow the table without end.
  if (!kinds_.contains(kind) && kinds_.size() >= kMostKinds) kind = {where, others_};
  auto [found, first] = kinds_.try_emplace(kind);
  Count& count = found->second;
  if (!first && now - count.told < kQuietTime) {
    ++count.untold;
    return;
  }
  Tell(kind, count.untold + (first ? 0 : 1));
  count = {now, 0};
}

void FailureReport::Tell(const Key& kind, size_t repeats) const {
  if (repeats == 0) {
    platform::Warn("the service {} {}: {}", deed_, kind.first, kind.second);
  } else {
    platform::Warn("the service {} {} {} more times: {}", deed_, kind.first, repeats, kind.second);
  }
}

}  // namespace quillomar
