#pragma once

#include <string>

#include "platform/loop/calendar.h"
#include "service/failure_report.h"
#include "service/http_server.h"
#include "service/rate_limit.h"
#include "service/score_book.h"

namespace quillomar {

// The three operations of the score service: createPlayer, createScore and getBestScores. A
// request that is malformed, or has the wrong keys, is refused and stores nothing. Wrong keys are
// told of on standard error, since the game that sent them shows only an empty board.
class ScoreOperations {
 public:
  // Far more than a game sends, which is one player at each start and one score at each end.
  static constexpr double kWritesPerSecond = 5;
  static constexpr double kWriteBurst = 20;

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
  // Of players and scores, for each address: a flood from one would grow the file without end.
  RateLimit writes_{kWritesPerSecond, kWriteBurst};
  FailureReport refusals_{"refused", "refusals"};
};

}  // namespace quillomar
