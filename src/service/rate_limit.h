#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace quillomar {

// Holds each address to a rate: a burst of requests at once, then a steady number a second. An
// address that has kept to it for a while is forgotten, so the table holds only the addresses
// of the last few seconds, however many there are. Any thread may call it.
class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimit(double per_second, double burst) : per_second_(per_second), burst_(burst) {}

  // Whether a request from `sender` is within its rate; if so, it is counted.
  bool Allow(const std::string& sender, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    // The requests that the address may still make at once.
    double left;
    Clock::time_point counted;
  };

  double Refilled(const Bucket& bucket, Clock::time_point now) const;

  const double per_second_;
  const double burst_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace quillomar
