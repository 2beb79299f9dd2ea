#include "online/score_service.h"

#include <nlohmann/json.hpp>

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

// The text or number `element[object][member]`, if there is one.
std::optional<std::string> FieldOf(const json& element, const char* object, const char* member) {
  if (!element.contains(object) || !element[object].contains(member)) return std::nullopt;
  const json& value = element[object][member];
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return value.dump();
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
  const json elements = json::parse(answer, nullptr, /*allow_exceptions=*/false);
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
