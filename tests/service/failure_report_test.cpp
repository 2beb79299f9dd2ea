#include "service/failure_report.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>

namespace quillomar {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;
using Clock = FailureReport::Clock;

constexpr char kWrongKey[] = "an api_key that it does not know";

// A wrong key's sender, one of many machines.
std::string Where(size_t sender) {
  return fmt::format("/api/getBestScores from 127.{}.{}.{}", sender >> 16 & 255, sender >> 8 & 255,
                     sender & 255);
}

// What a report of refusals said, and how many refusals its lines add up to.
struct Told {
  size_t lines = 0;
  size_t named = 0;  // Each first time, and the repeats that were counted with it.
  size_t others = 0;
};

Told Read(const std::string& told) {
  static const std::regex kFirst("warning: the service refused [^:]*: .*");
  static const std::regex kRepeats("warning: the service refused .* (\\d+) more times: .*");
  static const std::regex kOthers("warning: the service had more refusals of other kinds: (\\d+)");
  Told read;
  std::istringstream lines(told);
  for (std::string line; std::getline(lines, line); ++read.lines) {
    std::smatch count;
    if (std::regex_match(line, count, kRepeats)) {
      read.named += std::stoul(count[1]);
    } else if (std::regex_match(line, kFirst)) {
      ++read.named;
    } else if (std::regex_match(line, count, kOthers)) {
      read.others += std::stoul(count[1]);
    } else {
      ADD_FAILURE() << line;
    }
  }
  return read;
}

// A wrong key from each of many machines, as a flood of them sends, all within the time that a
// named sender is kept.
TEST(FailureReportTest, NamesTheFirstSendersAndOnlyCountsTheRestHoweverManyThereAre) {
  constexpr size_t kSenders = 100'000;
  constexpr auto kFlood = 2s;
  static_assert(kFlood < FailureReport::kForgetTime);
  const auto start = Clock::now();
  testing::internal::CaptureStderr();
  {
    FailureReport report("refused", "refusals");
    for (size_t sender = 0; sender < kSenders; ++sender) {
      report.Note(Where(sender), kWrongKey, start + kFlood * sender / kSenders);
    }
  }
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_THAT(told,
              HasSubstr("warning: the service refused " + Where(0) + ": " + kWrongKey + "\n"));
  EXPECT_THAT(told, HasSubstr(Where(FailureReport::kMostKinds - 1) + ": "));
  EXPECT_THAT(told, Not(HasSubstr(Where(FailureReport::kMostKinds) + ":")));
  // The named ones, and the count of the others at first, at most once a second, and at the end.
  const Told read = Read(told);
  EXPECT_LE(read.lines, FailureReport::kMostKinds + 2 + kFlood / 1s);
  EXPECT_EQ(read.named, FailureReport::kMostKinds);
  EXPECT_EQ(read.others, kSenders - FailureReport::kMostKinds);
}

// Ever new machines for a while, with one game among them that goes on sending its wrong key;
// then, once all has been quiet for a few seconds, one more machine.
TEST(FailureReportTest, NamesANewSenderSoonAfterAFloodAndTellsLittleWhileItLasts) {
  constexpr size_t kSenders = 30'000;
  constexpr auto kFlood = 10s;
  constexpr size_t kGameEvery = 500;
  const std::string game = "/api/getBestScores from 127.200.0.1";
  const std::string newcomer = "/api/getBestScores from 127.44.44.44";
  const auto start = Clock::now();
  testing::internal::CaptureStderr();
  {
    FailureReport report("refused", "refusals");
    for (size_t sender = 0; sender < kSenders; ++sender) {
      const auto now = start + kFlood * sender / kSenders;
      report.Note(Where(sender), kWrongKey, now);
      if (sender % kGameEvery == 0) report.Note(game, kWrongKey, now);
    }
    report.Note(newcomer, kWrongKey, start + kFlood + 5s);
  }
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_THAT(told,
              HasSubstr("warning: the service refused " + newcomer + ": " + kWrongKey + "\n"));
  EXPECT_THAT(told, HasSubstr("warning: the service refused " + game + ": "));
  // Of as many refusals, a few hundred lines; and not one of them goes untold.
  const Told read = Read(told);
  EXPECT_LE(read.lines, 400U);
  EXPECT_EQ(read.named + read.others, kSenders + kSenders / kGameEvery + 1);
}

}  // namespace
}  // namespace quillomar
