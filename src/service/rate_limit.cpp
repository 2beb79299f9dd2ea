#include "service/rate_limit.h"

#include <algorithm>

namespace quillomar {
namespace {

// Past this many addresses, the full buckets are swept out: they are the same as none.
constexpr size_t kSweepAt = 1024;

}  // namespace

double RateLimit::Refilled(const Bucket& bucket, Clock::time_point now) const {
  const std::chrono::duration<double> since = std::max(now - bucket.counted, Clock::duration{});
  return std::min(burst_, bucket.left + since.count() * per_second_);
}

bool RateLimit::Allow(const std::string& sender, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  if (buckets_.size() >= kSweepAt) {
    std::erase_if(buckets_, [&](const auto& each) { return Refilled(each.second, now) >= burst_; });
  }
  const auto [found, added] = buckets_.try_emplace(sender, Bucket{burst_, now});
  Bucket& bucket = found->second;
  bucket = {Refilled(bucket, now), now};
  if (bucket.left < 1) return false;
  bucket.left -= 1;
  return true;
}

}  // namespace quillomar
