#include "service/failure_report.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <sstream>
#include <string>

#include "support/wait_until.h"

namespace quillomar {
namespace {

using testing::HasSubstr;
using testing::Not;

// A wrong key from each of many machines, as a flood of them sends.
TEST(FailureReportTest, NamesTheFirstSendersAndOnlyCountsTheRestHoweverManyThereAre) {
  constexpr size_t kSenders = 100'000;
  const auto where = [](size_t sender) {
    return fmt::format("/api/getBestScores from 127.{}.{}.{}", sender >> 16 & 255,
                       sender >> 8 & 255, sender & 255);
  };
  testing::internal::CaptureStderr();
  std::chrono::steady_clock::duration lasted{};
  {
    FailureReport report("refused", "refusals");
    lasted = TimeOf([&] {
      for (size_t sender = 0; sender < kSenders; ++sender) {
        report.Note(where(sender), "an api_key that it does not know");
      }
    });
  }
  const std::string told = testing::internal::GetCapturedStderr();

  const std::string last_named = where(FailureReport::kMostKinds - 1);
  EXPECT_THAT(told, HasSubstr("warning: the service refused " + where(0) +
                              ": an api_key that it does not know\n"));
  EXPECT_THAT(told, HasSubstr(last_named + ": "));
  EXPECT_THAT(told, Not(HasSubstr(where(FailureReport::kMostKinds) + ":")));
  // The named ones, and the count of the others at first, at most once a second, and at the end.
  std::istringstream lines(told);
  size_t count = 0;
  size_t counted = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    constexpr std::string_view kOthers = "warning: the service had more refusals of other kinds: ";
    if (line.starts_with(kOthers)) counted += std::stoul(line.substr(kOthers.size()));
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(lasted).count();
  EXPECT_LE(count, FailureReport::kMostKinds + 2 + seconds);
  EXPECT_EQ(counted, kSenders - FailureReport::kMostKinds);
}

}  // namespace
}  // namespace quillomar
