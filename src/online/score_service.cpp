#include "online/score_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillomar {
namespace {

using nlohmann::json;
using platform::FormFields;

constexpr size_t kMostScores = 99;

void Post(Shared& shared, Scope& scope, const std::string& url, FormFields fields,
          platform::HttpClient::Callback answered = {}) {
  fields.insert(fields.begin(), {{"api_key", shared.services.ScoreoidAPIKEY},
                                 {"game_id", shared.services.ScoreoidGameID}});
  shared.engine.http.PostForm(scope, url, std::move(fields), std::move(answered));
}

std::string UniqueId(const Shared& shared) {
  return shared.settings.CurrentPlayer + "-" + shared.engine.device.id;
}

std::string QuotedDate(LocalTime time) { return "'" + DateKey(time) + "'"; }

// Hands out the numbers of a JSON text in the order in which they stand, each as it is written.
// Outside its strings, a JSON text has a minus or a digit only where a number begins, and a number
// holds nothing but digits, signs, a point and an exponent's E.
class NumberTokens {
 public:
  explicit NumberTokens(std::string_view text) : text_(text) {}

  std::string Next() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"') {
        SkipString();
      } else if (c == '-' || (c >= '0' && c <= '9')) {
        const size_t start = at_;
        at_ = std::min(text_.find_first_not_of("+-.0123456789Ee", at_), text_.size());
        return std::string(text_.substr(start, at_ - start));
      } else {
        ++at_;
      }
    }
    return "";
  }

 private:
  void SkipString() {
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      if (text_[at_] == '\\') ++at_;
    }
    ++at_;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Like json::parse, but with every number kept as the text of its digits, which a double would
// change: 1.50 stays "1.50", and a long integer keeps every digit.
json ParseKeepingNumbers(std::string_view text) {
  NumberTokens numbers(text);
  const json::parser_callback_t keep = [&numbers](int, json::parse_event_t event, json& value) {
    if (event == json::parse_event_t::value && value.is_number()) value = numbers.Next();
    return true;
  };
  return json::parse(text, keep, /*allow_exceptions=*/false);
}

// The text `element[object][member]`, if there is one.
std::optional<std::string> FieldOf(const json& element, const char* object, const char* member) {
  if (!element.contains(object) || !element[object].contains(member)) return std::nullopt;
  const json& value = element[object][member];
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

}  // namespace

void createPlayer(Shared& shared) {
  if (shared.settings.CurrentPlayer.empty()) return;
  Post(shared, shared.engine.scope, shared.services.player_base_address + "/v1/createPlayer",
       {{"response", "json"},
        {"username", shared.settings.CurrentPlayer},
        {"platform", shared.engine.device.platform_name},
        {"unique_id", UniqueId(shared)}});
}

void createScore(Shared& shared) {
  if (shared.settings.CurrentPlayer.empty()) return;
  Post(shared, shared.engine.scope, shared.services.score_base_address + "/api/createScore",
       {{"response", "json"},
        {"username", shared.settings.CurrentPlayer},
        {"platform", shared.engine.device.platform_name},
        {"score", std::to_string(shared.game.score)},
        {"unique_id", UniqueId(shared)},
        {"data", shared.game.OriginalSeed.text},
        {"data", shared.game.OriginalSeed.text}});
}

void getBestScores(Shared& shared, Scope& scope, const std::optional<DateWindow>& window,
                   std::function<void(const BestScores&)> answered) {
  FormFields fields{
      {"order_by", "score"}, {"limit", std::to_string(kMostScores)}, {"response", "json"}};
  if (window) {
    const LocalTime today = shared.engine.calendar();
    fields.emplace_back("start_date", QuotedDate(today - std::chrono::days(window->days_back)));
    fields.emplace(window->end_first ? fields.end() - 1 : fields.end(), "end_date",
                   QuotedDate(today));
  }
  Post(shared, scope, shared.services.score_base_address + "/api/getBestScores", std::move(fields),
       [answered = std::move(answered)](const platform::HttpResponse& response) {
         answered(response.is_error ? std::nullopt : ParseBestScores(response.body));
       });
}

BestScores ParseBestScores(std::string_view answer) {
  const json elements = ParseKeepingNumbers(answer);
  if (elements.is_discarded()) return std::nullopt;
  std::vector<BestScore> scores;
  if (!elements.is_array()) return scores;
  for (const json& element : elements) {
    const auto name = FieldOf(element, "Player", "username");
    const auto score = FieldOf(element, "Score", "score");
    if (name && score && scores.size() < kMostScores) scores.push_back({*name, *score});
  }
  return scores;
}

}  // namespace quillomar
