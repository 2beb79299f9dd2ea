#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/http_message.h"

namespace platform {

// The thread behind HttpClient. Everything that may take time happens on it: setting libcurl up,
// looking names up, reading and writing files.
class HttpWorker {
 public:
  using Finished = std::vector<std::pair<int64_t, HttpResponse>>;

  explicit HttpWorker(const HttpLimits& limits);
  ~HttpWorker();

  void Start(int64_t id, HttpRequest request);
  Finished TakeFinished();

 private:
  using Waiting = std::vector<std::pair<int64_t, HttpRequest>>;

  void Run();
  Waiting TakeWaiting();
  void Finish(int64_t id, HttpResponse response);

  const HttpLimits limits_;
  std::atomic<bool> stopping_ = false;

  std::mutex mutex_;  // Guards the next three.
  void* multi_ = nullptr;
  Waiting waiting_;
  Finished finished_;

  std::thread thread_;
};

}  // namespace platform
