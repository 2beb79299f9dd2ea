/*
 * Pins down the rules of play with small inputs made by hand: short number tables steer the
 * dealer, a list of eight words feeds the word builder, and plain game states go through bombs and
 * achievements. Only the word tests share a fixture, which is built anew for each of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "play/dealer.h"
#include "play/level.h"
#include "play/volume_bands.h"
#include "play/word_builder.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using enum WordCheck::Result;

// Each deal takes one entry, and the entries sit at the edges of bands: 971 is still a letter, 972
// to 980 a net, 981 to 989 a bomb and 990 to 999 a clock.
TEST(DealerTest, AnEntrysBandDecidesWhatFalls) {
  // A net is "#", a bomb "*" and a clock "@".
  const RandomTable table({1, 61, 62, 620, 837, 898, 961, 962, 971, 972, 980, 981, 989, 990, 999});
  for (const auto& [language, expected] :
       {std::pair{Language::kFrench, "AABQWXZAA##**@@"}, {Language::kTurkish, "AABabcZAA##**@@"}}) {
    Dealer dealer(table, 1, language);
    std::string dealt;
    while (dealt.size() < 15) {
      const Deal deal = dealer.Next();
      dealt += deal.kind == ObjectKind::kLetter ? deal.letter : " #*@"[static_cast<int>(deal.kind)];
    }
    EXPECT_EQ(dealt, expected);
  }
}

TEST(DealerTest, AColumnsEntryAlsoServesTheNextDealAndColoursKeepTheirOwnPlace) {
  const RandomTable table({990, 100, 200, 300, 400, 999});
  Dealer dealer(table, 1, Language::kEnglish);
  dealer.Next();
  EXPECT_DOUBLE_EQ(dealer.NextColumn(), 200 / 999.0);
  // The colour's 50, 75 and 100 are quarters of 200, 300 and 400, the first of which also gave the
  // column.
  EXPECT_THAT(dealer.Next(), FieldsAre(ObjectKind::kLetter, 'E', Color::Bytes(50, 75, 100)));
}

// A step adds 271, and past 99999 the count starts again at 1: 99728 just fits, while 99729 would
// make 100000.
TEST(DealerTest, LevelsStepTheNumberAndDealFaster) {
  EXPECT_EQ(StepGameNumber(99728), 99999);
  EXPECT_EQ(StepGameNumber(99729), 1);
  EXPECT_EQ(StepGameNumber(500000), 1);
  std::vector<int> rates;
  for (const int level : {1, 2, 6, 7, 12, 13}) rates.push_back(ObjectsPerSecondAt(level));
  EXPECT_THAT(rates, ElementsAre(2, 3, 3, 4, 4, 5));
  const RandomTable table({1, 100, 101, 999});
  std::vector<int> pictures;
  for (const int start : {1, 2, 3, 4}) pictures.push_back(BackgroundNumber(table, start));
  EXPECT_THAT(pictures, ElementsAre(1, 1, 2, 15));
}

class WordBuilderTest : public ::testing::Test {
 protected:
  WordBuilderTest() { lists_.AddLines("AT\nATOM\nCAT\nCATS\nCATCH\nCATERPILLAR\nQUIZ\naTE\n"); }

  WordCheck Build(std::string_view letters, bool suggest = true) {
    word_.ResetCurrentWord();
    WordCheck check;
    for (const char letter : letters) check = word_.Append(letter, suggest);
    return check;
  }

  WordLists lists_;
  platform::Random random_{1};
  WordBuilder word_{lists_, random_};
};

// A single letter is a prefix even if no word starts with it, as X shows, and AT stays one
// although it is listed. The score does not depend on the result: CATZ still gets CAT's 5 and 10
// for Z.
TEST_F(WordBuilderTest, ClassifiesAndScoresTheWord) {
  const std::tuple<std::string, WordCheck::Result, int> cases[] = {
      {"X", kPrefix, 8},    {"AT", kPrefix, 2}, {"CAT", kFound, 5},     {"CATC", kPrefix, 8},
      {"QUIZ", kFound, 22}, {"aTE", kFound, 2}, {"CATZ", kNoMatch, 15},
  };
  for (const auto& [letters, result, score] : cases) {
    EXPECT_THAT(Build(letters, false), FieldsAre(result, "")) << letters;
    EXPECT_EQ(Build(letters).result, result) << letters;
    EXPECT_EQ(word_.found(), result == kFound) << letters;
    EXPECT_EQ(word_.score(), score) << letters;
  }
}

TEST_F(WordBuilderTest, SuggestsALongerWordAndLeansTowardsTheNearOnes) {
  EXPECT_EQ(Build("a").suggestion, "");
  EXPECT_EQ(Build("QU").suggestion, "QUIZ");
  EXPECT_EQ(Build("QUIZ").suggestion, "QUIZ");

  std::multiset<std::string> suggested;
  for (int i = 0; i < 300; ++i) suggested.insert(Build("CAT").suggestion);
  // CAT has longer words to offer and so never suggests itself, unlike QUIZ, which has none.
  EXPECT_EQ(suggested.count("CAT"), 0);
  EXPECT_GT(suggested.count("CATERPILLAR"), 0);
  EXPECT_GT(suggested.count("CATS"), 2 * suggested.count("CATERPILLAR"));
}

// The way to a word matters: CATZ typed directly is no bad state, but CATZ reached by taking a
// letter off CATZZ keeps the builder busy until the other Z goes too.
TEST_F(WordBuilderTest, TwoBadLettersMustBothBeTakenBackOrForgiven) {
  Build("CATZ");
  EXPECT_FALSE(word_.in_bad_state());
  word_.Append('Z', true);
  EXPECT_TRUE(word_.in_bad_state());
  EXPECT_EQ(word_.RemoveLast(true), std::nullopt);
  EXPECT_TRUE(word_.busy());
  EXPECT_EQ(word_.RemoveLast(true).value().result, kFound);
  EXPECT_FALSE(word_.busy());

  Build("CATZZ");
  EXPECT_EQ(word_.Recheck(true).result, kNoMatch);
  EXPECT_FALSE(word_.in_bad_state());
}

// In each case the target and the level's score add up to 60 before and after. A score of 3 cannot
// pay five, so all 3 go and the target rises from 57 to 60.
TEST(LevelTest, ABombCostsFivePointsOrElseEverything) {
  // The score, the level's score and the target, before and after.
  const std::pair<std::array<int, 3>, std::array<int, 3>> cases[] = {
      {{60, 2, 58}, {55, -3, 63}}, {{5, 5, 55}, {0, 0, 60}}, {{3, 3, 57}, {0, 0, 60}}};
  for (const auto& [before, after] : cases) {
    GameState game{.level = 2, .score = before[0], .levelscore = before[1], .QualifyPoints = 40};
    Level level(game);
    level.PointsToQualify = before[2];
    level.TakeBomb();
    EXPECT_EQ((std::array{game.score, game.levelscore, level.PointsToQualify}), after);
  }
}

TEST(LevelTest, EachAchievementIsAnnouncedOnceAGameAndScoreStepsOneAtATime) {
  GameState game{.score = 310};
  for (const int amount : {100, 200, 300})
    EXPECT_EQ(CheckScoreAchievements(game)->amount(), amount);
  EXPECT_FALSE(CheckScoreAchievements(game));
  EXPECT_EQ(CheckWordLengthAchievements(game, 20)->amount(), 20);
  for (const size_t length : {20, 21, 2, 200})
    EXPECT_FALSE(CheckWordLengthAchievements(game, length));

  // A new game forgets what was announced, so length 20 counts again.
  game.BeginGame();
  EXPECT_TRUE(CheckWordLengthAchievements(game, 20));
}

// With a step of a seventh, 0.8 falls to about 0.66, 0.51, 0.37, 0.23 and 0.09, which are bands 5,
// 4, 2, 1 and 0. Band 3 is jumped over, as the bands are not equally wide.
TEST(VolumeBandsTest, StepsOfASeventhReachTheirBands) {
  const std::tuple<float, int, std::string> cases[] = {
      {0, 1, "1234567"}, {1, -1, "6543210"}, {0.8F, -1, "54210"}, {0.4F, 1, "4567"}};
  for (auto [volume, direction, expected] : cases) {
    std::string bands;
    while (bands.size() < expected.size()) {
      volume = static_cast<float>(volume + direction * kVolumeStep);
      bands += std::to_string(VolumeBand(volume));
    }
    EXPECT_EQ(bands, expected);
  }
}

}  // namespace
}  // namespace quillomar
