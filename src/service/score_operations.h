#pragma once

#include <string>

#include "platform/loop/calendar.h"
#include "service/http_server.h"
#include "service/score_book.h"

namespace quillomar {

// The three operations of the score service: createPlayer, createScore and getBestScores. A
// request that is malformed, or has the wrong keys, is refused and stores nothing.
class ScoreOperations {
 public:
  ScoreOperations(std::string api_key, std::string game_id, platform::Path data_file,
                  platform::Calendar calendar);

  // The server must end before this object does.
  void AddTo(HttpServer& server);

 private:
  HttpServer::Answer CreatePlayer(const HttpServer::Request& request);
  HttpServer::Answer CreateScore(const HttpServer::Request& request);
  HttpServer::Answer GetBestScores(const HttpServer::Request& request);

  std::string api_key_;
  std::string game_id_;
  platform::Calendar calendar_;
  ScoreBook book_;
};

}  // namespace quillomar
