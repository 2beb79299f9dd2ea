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
  // Drops the requests from their queues, or stops them under way, and tells of each as finished
  // in error. One that has finished already is left to be taken as it is.
  void GiveUp(std::vector<int64_t> ids);
  Finished TakeFinished();

 private:
  // The requests started and given up since the last look. They are taken together: a request
  // started and given up between two separate looks would be given up before it was known, and
  // then run on, holding a place at its host.
  struct News {
    std::vector<std::pair<int64_t, HttpRequest>> waiting;
    std::vector<int64_t> given_up;
  };

  void Run();
  News TakeNews();
  void Finish(int64_t id, HttpResponse response);

  const HttpLimits limits_;
  std::atomic<bool> stopping_ = false;

  std::mutex mutex_;  // Guards the next three.
  void* multi_ = nullptr;
  News news_;
  Finished finished_;

  std::thread thread_;
};

}  // namespace platform
