/*
 * Answers the score service's HTTP requests. AddTo puts one handler on each path, which checks
 * both keys, then the sender's rate if the request stores something, and only then runs the
 * operation. An operation turns text fields into checked values, calls the score book and wraps
 * the outcome: 400 for a bad field, 500 when the book fails, otherwise JSON. The handlers share
 * this object's book, rate limit and refusal report.
 */
#include "service/score_operations.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/native/line_editor.h"

namespace quillomar {
namespace {

using Answer = HttpServer::Answer;
using Request = HttpServer::Request;

// A larger limit is cut to this rather than refused: asking for 5000 rows gives at most 1000.
constexpr int64_t kMaxRows = 1000;
constexpr auto kFirstDay = ScoreBook::kFirstDay;
constexpr auto kLastDay = ScoreBook::kLastDay;

Answer Malformed(const std::string& field) { return Refusal(400, "Missing or malformed " + field); }
Answer StorageFailure() { return Refusal(500, "The data file cannot be used"); }
Answer Stored(bool stored) {
  return stored ? Answer{.body = R"({"success":true})"} : StorageFailure();
}

// The whole text must be a number that fits 64 bits: "-12" is taken, while "", "12a", "+5" and "
// 7" give nothing.
std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The zeros in front keep days in date order when the book compares them as text: 2026-03-07 comes
// before 2026-10-01.
std::string DayText(const std::chrono::year_month_day& date) {
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

// One end of the date window, which the game sends in single quotes. Nothing if it is no date.
std::optional<std::string> WindowDay(const Request& request, const std::string& field,
                                     const char* if_missing) {
  // Only a missing field leaves this end of the window open; one that is sent empty is refused
  // below.
  if (!request.fields.contains(field)) return if_missing;
  std::string text = request.Field(field);
  std::erase(text, '\'');
  // This must come before the parts are cut out, since substr throws when it starts past the end
  // of a short text.
  if (text.size() != std::string_view(kFirstDay).size()) return std::nullopt;
  const auto part = [&](size_t at, size_t size) {
    // A part that is no number becomes 0, which no month or day can be. A year such as "20x6"
    // becomes 0 too, and fails the comparison with the text below.
    return static_cast<int>(WholeNumber(text.substr(at, size)).value_or(0));
  };
  const auto date = std::chrono::year(part(0, 4)) / part(5, 2) / part(8, 2);
  // Writing the date out again catches wrong separators: 2026/03/07 has good parts but comes back
  // as 2026-03-07. A day such as 2026-02-30 is already not ok.
  if (!date.ok() || DayText(date) != text) return std::nullopt;
  return text;
}

std::optional<ScoreBook::Player> PlayerOf(const Request& request) {
  ScoreBook::Player player{request.Field("username"), request.Field("platform"),
                           request.Field("unique_id")};
  // The game's name field takes no longer name.
  if (player.username.empty() || player.username.size() > platform::LineEditor::kLongestText ||
      player.unique_id.empty()) {
    return std::nullopt;
  }
  return player;
}

}  // namespace

ScoreOperations::ScoreOperations(std::string api_key, std::string game_id, platform::Path data_file,
                                 platform::Calendar calendar)
    : api_key_(std::move(api_key)),
      game_id_(std::move(game_id)),
      calendar_(std::move(calendar)),
      book_(std::move(data_file)) {}

void ScoreOperations::AddTo(HttpServer& server) {
  const auto add = [&](const char* path, Answer (ScoreOperations::*operation)(const Request&),
                       bool writes) {
    server.Post(path, [this, path, operation, writes](const Request& request) {
      // Both are compared before refusing, so that the report can tell which of them was wrong.
      const bool key_known = request.Field("api_key") == api_key_;
      const bool game_known = request.Field("game_id") == game_id_;
      if (!key_known || !game_known) {
        refusals_.Note(fmt::format("{} from {}", path, request.sender),
                       !key_known && !game_known ? "an api_key and a game_id that it does not know"
                       : !key_known              ? "an api_key that it does not know"
                                                 : "a game_id that it does not know");
        return Refusal(403, "Unknown api_key or game_id");
      }
      // Allow uses up one of the sender's writes, so it comes after the keys: a request with wrong
      // ones costs its address nothing. One with malformed fields still counts. Of 21 writes at
      // the same instant from a fresh address, the last gets 429.
      if (writes && !writes_.Allow(request.sender)) {
        return Refusal(429, "Too many scores and players from one address");
      }
      return (this->*operation)(request);
    });
  };
  add("/v1/createPlayer", &ScoreOperations::CreatePlayer, true);
  add("/api/createScore", &ScoreOperations::CreateScore, true);
  add("/api/getBestScores", &ScoreOperations::GetBestScores, false);
}

Answer ScoreOperations::CreatePlayer(const Request& request) {
  const auto player = PlayerOf(request);
  if (!player) return Malformed("username or unique_id");
  return Stored(book_.AddPlayer(*player));
}

Answer ScoreOperations::CreateScore(const Request& request) {
  const auto player = PlayerOf(request);
  const auto score = WholeNumber(request.Field("score"));
  if (!player) return Malformed("username or unique_id");
  if (!score) return Malformed("score");
  // The day comes from the service's calendar, not from the request, and floor drops the time of
  // day.
  const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(calendar_()));
  return Stored(book_.AddScore(*player, *score, request.Field("data"), DayText(today)));
}

Answer ScoreOperations::GetBestScores(const Request& request) {
  const auto limit = WholeNumber(request.Field("limit"));
  const auto first_day = WindowDay(request, "start_date", kFirstDay);
  const auto last_day = WindowDay(request, "end_date", kLastDay);
  if (request.Field("order_by") != "score") return Malformed("order_by");
  // SQLite reads a negative LIMIT as no limit, so -1 would get past the cap below and read every
  // row.
  if (!limit || *limit < 1) return Malformed("limit");
  if (!first_day || !last_day) return Malformed("start_date or end_date");

  const auto entries = book_.BestScores(*first_day, *last_day, std::min(*limit, kMaxRows));
  // An empty board is no failure: it is answered with an empty array.
  if (!entries) return StorageFailure();
  auto rows = nlohmann::json::array();
  for (const auto& [username, score, id] : *entries) {
    rows.push_back({{"Player", {{"username", username}}}, {"Score", {{"score", score}}}});
  }
  // One name that is not UTF-8 must not cost everybody the board.
  return {.body = rows.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace quillomar
