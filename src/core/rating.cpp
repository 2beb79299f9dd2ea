#include "core/rating.h"

#include <fmt/core.h>

#include <cmath>

namespace quillomar {
namespace {

std::string TwoDecimals(double value) {
  return std::isfinite(value) ? fmt::format("{:2.2f}", value) : "0";
}

}  // namespace

Averages AveragesOf(const Tally& tally) { return AveragesOf(tally, tally.words); }

Averages AveragesOf(const Tally& tally, double words_in_time) {
  if (tally.words <= 0) return {};
  const double per_minute = tally.seconds > 0 ? words_in_time / tally.seconds * 60 : 0;
  const double length = tally.letters / tally.words;
  const double score = tally.points / tally.words;
  return {TwoDecimals(per_minute), TwoDecimals(length), TwoDecimals(score),
          TwoDecimals(length * score + per_minute)};
}

}  // namespace quillomar
