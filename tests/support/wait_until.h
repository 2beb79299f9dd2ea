#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/net/http_client.h"

namespace quillomar {

// Waits in real time for another thread or process. False if it has not happened in the end.
inline bool WaitUntil(const std::function<bool()>& happened,
                      std::chrono::seconds patience = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!happened()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

inline bool Settle(platform::HttpClient& http,
                   std::chrono::seconds patience = std::chrono::seconds(30)) {
  return WaitUntil(
      [&] {
        http.Deliver();
        return http.outstanding() == 0;
      },
      patience);
}

inline std::chrono::steady_clock::duration TimeOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

}  // namespace quillomar
