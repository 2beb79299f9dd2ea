#include "core/results_database.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <thread>

#include "core/results_reader.h"
#include "support/bad_disk.h"
#include "support/sql.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ResultsDatabaseTest : public ::testing::Test {
 protected:
  std::vector<std::string> Sql(const std::string& statement) { return RunSql(file_, statement); }
  void AddWord(const std::string& word) { db_.AddWord(game_, Language::kFrench, word, 5, {}); }

  TemporaryDirectory directory_;
  Path file_ = directory_ / "results.db";
  ResultsDatabase db_{file_};
  GameState game_;
};

TEST_F(ResultsDatabaseTest, AFileFromBeforeTheLanguagesIsMigratedOnceAndThenLeftAlone) {
  const std::string start = "(id INTEGER PRIMARY KEY, date, time, gameid, ";
  Sql("CREATE TABLE worddata " + start + "gameseed, word, score INTEGER, level)");
  Sql("CREATE TABLE gameresults " + start + "gameseed, words, score INTEGER, gametime)");
  Sql("CREATE TABLE levelresults " + start + "levelid, words, score INTEGER, leveltime)");
  Sql("INSERT INTO worddata (gameid, word, level) VALUES "
      "('1', 'CAT', '1'), ('1', 'HORSE', '2'), ('1', 'SHEEP', '2'), ('1', 'GIRAFFE', '2')");
  Sql("INSERT INTO gameresults VALUES (1, 'd', 't', '1', '07', '4', 24, '60'),"
      " (2, 'd', 't', '2', '07', '0', 0, '30'), (3, 'd', 't', '3', '07', 'many', NULL, NULL)");
  Sql("INSERT INTO levelresults VALUES (1, 'd', 't', '1', '1', '1', 5, '0'),"
      " (2, 'd', 't', '1', '2', '3', 18, '30')");

  db_.SetUpResultsDatabase();
  db_.Close();

  EXPECT_THAT(Sql("SELECT * FROM gameresults"),
              ElementsAre("1|d|t|1|07|4|24|60|English|34.00", "2|d|t|2|07|0|0|30|English|0",
                          "3|d|t|3|07|many|||English|0"));
  EXPECT_THAT(Sql("SELECT * FROM levelresults"),
              ElementsAre("1|d|t|1|1|1|5|0|English|15.00", "2|d|t|1|2|3|18|30|English|40.00"));
  EXPECT_THAT(Sql("SELECT DISTINCT language FROM worddata"), ElementsAre("English"));

  const auto migrated = platform::ReadFile(file_);
  db_.SetUpResultsDatabase();
  db_.Close();
  EXPECT_TRUE(platform::ReadFile(file_) == migrated);
}

TEST_F(ResultsDatabaseTest, ValuesAreStoredAsTheTextThatTheyAreAndOnlyScoresAsNumbers) {
  db_.SetUpResultsDatabase();
  game_.GameSeed.text = "007";
  AddWord("x'); DROP TABLE worddata; --");

  EXPECT_THAT(Sql("SELECT gameseed, word, typeof(score), typeof(level), language FROM worddata"),
              ElementsAre("007|x'); DROP TABLE worddata; --|integer|text|French"));
}

TEST_F(ResultsDatabaseTest, ALevelAndItsGamesTotalsAreStoredTogetherOrNotAtAll) {
  db_.SetUpResultsDatabase();
  db_.AddGame(game_, Language::kEnglish, {});
  Sql("CREATE TRIGGER crash BEFORE INSERT ON levelresults BEGIN SELECT RAISE(FAIL, 'no'); END");
  game_.score = 50;

  db_.AddLevel(game_, Language::kEnglish, {});
  EXPECT_THAT(Sql("SELECT score FROM gameresults"), ElementsAre("0"));

  Sql("DROP TRIGGER crash");
  db_.AddLevel(game_, Language::kEnglish, {});
  EXPECT_THAT(Sql("SELECT score FROM gameresults"), ElementsAre("50"));
}

TEST_F(ResultsDatabaseTest, TheMostUsedWordsComeOutAlikeInWhateverOrderTheRowsAreRead) {
  db_.SetUpResultsDatabase();
  const std::pair<const char*, int> played[] = {{"DOG", 5}, {"EEL", 1}, {"DOG", 9}, {"BEE", 3},
                                                {"CAT", 5}, {"DOG", 5}, {"BEE", 3}, {"CAT", 5},
                                                {"EEL", 1}, {"BEE", 3}, {"CAT", 7}, {"ANT", 2}};
  for (const auto& [word, score] : played) db_.AddWord(game_, Language::kEnglish, word, score, {});
  for (int i = 0; i < 100; ++i) {
    db_.AddWord(game_, Language::kEnglish, fmt::format("Z{:03}", i), 1, {});
  }
  const auto most_used = [this] {
    std::vector<std::string> listed;
    for (const auto& [word, count] : ResultsReader(db_).MostUsedWords(Language::kEnglish)) {
      listed.push_back(fmt::format("{} {}", word, count));
    }
    return listed;
  };

  const auto by_word = most_used();
  EXPECT_THAT(by_word, SizeIs(100));
  EXPECT_THAT(std::vector(by_word.begin(), by_word.begin() + 7),
              ElementsAre("BEE 3", "CAT 3", "DOG 3", "EEL 2", "ANT 1", "Z000 1", "Z001 1"));
  db_.AddWord(game_, Language::kFrench, "ANT", 2, {});
  EXPECT_EQ(most_used(), by_word);
  // Then each word's rows come apart, ordered by score.
  Sql("DROP INDEX worddata_by_word");
  EXPECT_EQ(most_used(), by_word);
}

TEST_F(ResultsDatabaseTest, ADamagedFileIsKeptAsideAndNeverOverwritten) {
  for (const char letter : {'a', 'b'}) {
    platform::WriteFile(file_, std::string(5000, letter));
    db_.SetUpResultsDatabase();
    AddWord("CAT");
    db_.Close();
    EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("CAT"));
  }
  EXPECT_EQ(platform::ReadFile(file_.string() + ".damaged-1"), std::string(5000, 'a'));
  EXPECT_EQ(platform::ReadFile(file_.string() + ".damaged-2"), std::string(5000, 'b'));
  // The player hears of the first only.
  const auto troubles = db_.TakeTroubles();
  ASSERT_THAT(troubles, SizeIs(1));
  EXPECT_EQ(troubles[0].kind, ResultsTrouble::Kind::kDamaged);
  EXPECT_EQ(troubles[0].file, file_.string() + ".damaged-1");
}

TEST_F(ResultsDatabaseTest, WhatAnotherProgramKeepsFromTheFileIsWrittenInOrderOnceItLetsGo) {
  db_.SetUpResultsDatabase();
  game_.level = 1;
  AddWord("ANT");
  platform::Database other_program(file_);
  ASSERT_TRUE(other_program.Execute("BEGIN EXCLUSIVE"));
  ASSERT_TRUE(other_program.Execute("INSERT INTO worddata (word) VALUES ('OTHER')"));

  const auto start = std::chrono::steady_clock::now();
  game_.GameID = "2";
  db_.AddGame(game_, Language::kFrench, {});
  AddWord("CAT");
  AddWord("DOG");
  game_.score = 10;
  game_.GameWordsCorrect = game_.LevelWordsCorrect = {"CAT", "DOG"};
  db_.AddLevel(game_, Language::kFrench, {});
  ++game_.level;
  AddWord("EEL");
  // Each of them would have stalled a frame, had it waited for the file.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

  EXPECT_FALSE(db_.WritePending());
  EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("ANT"));
  // The screens still read what was written before.
  EXPECT_THAT(ResultsReader(db_).WordsOfGame("1"), SizeIs(1));
  ASSERT_TRUE(other_program.Execute("COMMIT"));

  EXPECT_THAT(ResultsReader(db_).WordsOfGame("2"), SizeIs(3));
  EXPECT_THAT(Sql("SELECT id, word, level FROM worddata"),
              ElementsAre("1|ANT|1", "2|OTHER|", "3|CAT|1", "4|DOG|1", "5|EEL|2"));
  EXPECT_THAT(Sql("SELECT gameid, words, score FROM gameresults"), ElementsAre("2|2|10"));
  EXPECT_THAT(Sql("SELECT gameid, levelid, words FROM levelresults"), ElementsAre("2|1|2"));
  EXPECT_FALSE(platform::FileExists(file_.string() + ".damaged-1"));
  EXPECT_THAT(db_.TakeTroubles(), IsEmpty());
}

TEST_F(ResultsDatabaseTest,
       AFileHeldSinceBeforeStartUpIsNotTakenForDamagedAndGetsItsTablesOnceFree) {
  auto other_copy = std::make_unique<platform::Database>(file_);
  ASSERT_TRUE(other_copy->Execute("BEGIN EXCLUSIVE"));
  db_.SetUpResultsDatabase();
  AddWord("CAT");
  other_copy.reset();

  AddWord("DOG");

  EXPECT_FALSE(platform::FileExists(file_.string() + ".damaged-1"));
  EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("CAT", "DOG"));
  EXPECT_THAT(db_.TakeTroubles(), IsEmpty());
}

TEST_F(ResultsDatabaseTest, ThePlayerHearsOfHeldResultsOnlyWhileTheyAreHeld) {
  db_.SetUpResultsDatabase();
  db_.ReportHeld();
  EXPECT_THAT(db_.TakeTroubles(), IsEmpty());

  auto other_program = std::make_unique<platform::Database>(file_);
  ASSERT_TRUE(other_program->Execute("BEGIN IMMEDIATE"));
  AddWord("CAT");
  db_.ReportHeld();
  // Written before it is told.
  other_program.reset();
  EXPECT_TRUE(db_.WritePending());
  EXPECT_THAT(db_.TakeTroubles(), IsEmpty());

  other_program = std::make_unique<platform::Database>(file_);
  ASSERT_TRUE(other_program->Execute("BEGIN IMMEDIATE"));
  AddWord("DOG");
  db_.ReportHeld();
  const auto troubles = db_.TakeTroubles();
  ASSERT_THAT(troubles, SizeIs(1));
  EXPECT_EQ(troubles[0].kind, ResultsTrouble::Kind::kHeld);
  EXPECT_EQ(troubles[0].file, file_);
  // Once in a run.
  db_.ReportHeld();
  EXPECT_THAT(db_.TakeTroubles(), IsEmpty());
}

TEST_F(ResultsDatabaseTest, AtTheEndOfTheRunHeldResultsWaitAMomentForTheFile) {
  db_.SetUpResultsDatabase();
  platform::Database other_program(file_);
  ASSERT_TRUE(other_program.Execute("BEGIN IMMEDIATE"));
  AddWord("CAT");
  std::thread lets_go([&other_program] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    other_program.Execute("COMMIT");
  });
  db_.Close();
  lets_go.join();
  EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("CAT"));
}

TEST_F(ResultsDatabaseTest, ASideFileThatCannotBeMadeWritableIsTheOneNamed) {
  db_.SetUpResultsDatabase();
  db_.Close();
  const Path shared_memory = file_.string() + "-shm";
  platform::WriteFile(shared_memory, "");
  std::filesystem::permissions(shared_memory, std::filesystem::perms::owner_read);
  // Owned by another user, it is not this one's to change.
  if (chown(shared_memory.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give it away";
  const HeedingPermissions heeding;

  db_.SetUpResultsDatabase();
  AddWord("CAT");

  const auto troubles = db_.TakeTroubles();
  ASSERT_THAT(troubles, SizeIs(1));
  EXPECT_EQ(troubles[0].kind, ResultsTrouble::Kind::kUnwritable);
  EXPECT_EQ(troubles[0].file, shared_memory);
}

TEST_F(ResultsDatabaseTest, AFileThatSqliteRefusesIsSetAsideAndExtraColumnsTakeTheRows) {
  // A header of a later format: SQLite reads no table of it.
  db_.SetUpResultsDatabase();
  AddWord("OLD");
  db_.Close();
  {
    std::fstream header(file_, std::ios::in | std::ios::out | std::ios::binary);
    header.seekp(47);
    header.put(9);
  }
  db_.SetUpResultsDatabase();
  AddWord("CAT");
  db_.Close();
  EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("CAT"));
  const auto troubles = db_.TakeTroubles();
  ASSERT_THAT(troubles, SizeIs(1));
  EXPECT_EQ(troubles[0].kind, ResultsTrouble::Kind::kDamaged);
  EXPECT_EQ(troubles[0].file, file_.string() + ".damaged-1");

  // Tables that another program has given a column more still take every row.
  for (const char* table : {"worddata", "gameresults", "levelresults"}) {
    Sql(fmt::format("ALTER TABLE {} ADD COLUMN mood", table));
  }
  db_.SetUpResultsDatabase();
  game_.GameID = "2";
  db_.AddGame(game_, Language::kFrench, {});
  AddWord("DOG");
  game_.score = 5;
  db_.AddLevel(game_, Language::kFrench, {});
  EXPECT_THAT(Sql("SELECT word, mood IS NULL FROM worddata"), ElementsAre("CAT|1", "DOG|1"));
  EXPECT_THAT(Sql("SELECT gameid, score, language, mood IS NULL FROM gameresults"),
              ElementsAre("2|5|French|1"));
  EXPECT_THAT(Sql("SELECT gameid, levelid, language, mood IS NULL FROM levelresults"),
              ElementsAre("2|0|French|1"));
  EXPECT_THAT(db_.TakeTroubles(), IsEmpty());
}

TEST_F(ResultsDatabaseTest, TwoGamesSetUpInOneSecondEachKeepTheirOwnRows) {
  // A copy that takes the second first, and one whose row is held back meanwhile.
  ResultsDatabase other_copy(file_);
  other_copy.SetUpResultsDatabase();
  db_.SetUpResultsDatabase();
  auto holder = std::make_unique<platform::Database>(file_);
  ASSERT_TRUE(holder->Execute("BEGIN IMMEDIATE"));
  game_.GameID = "20261025025959";
  game_.level = 1;
  db_.AddGame(game_, Language::kEnglish, {});
  AddWord("CAT");
  holder.reset();
  GameState first = game_;
  other_copy.AddGame(first, Language::kEnglish, {});
  other_copy.AddWord(first, Language::kEnglish, "ANT", 2, {});
  first.score = first.levelscore = 2;
  other_copy.AddLevel(first, Language::kEnglish, {});
  game_.score = game_.levelscore = 5;
  db_.AddLevel(game_, Language::kEnglish, {});
  // The clocks have gone back, and a later game is set up in a second that the file knows.
  db_.AddGame(game_, Language::kEnglish, {});
  AddWord("EEL");

  EXPECT_THAT(Sql("SELECT gameid, score FROM gameresults ORDER BY id"),
              ElementsAre("20261025025959|2", "20261025030000|5", "20261025030001|0"));
  EXPECT_THAT(Sql("SELECT gameid, word FROM worddata ORDER BY id"),
              ElementsAre("20261025025959|ANT", "20261025030000|CAT", "20261025030001|EEL"));
  EXPECT_THAT(Sql("SELECT gameid, score FROM levelresults ORDER BY id"),
              ElementsAre("20261025025959|2", "20261025030000|5"));
  // Each copy finds its latest game's words by the key it was set up with.
  const auto words = [](ResultsDatabase& db) {
    std::vector<std::string> found;
    for (const WordEntry& entry : ResultsReader(db).WordsOfLevel("20261025025959", 1)) {
      found.push_back(entry.word);
    }
    return found;
  };
  EXPECT_THAT(words(other_copy), ElementsAre("ANT"));
  EXPECT_THAT(words(db_), ElementsAre("EEL"));
  EXPECT_EQ(db_.GameKey("20261025025959"), "20261025030001");
}

TEST_F(ResultsDatabaseTest, ResultsHeldAtTheEndAreWrittenOnceAtALaterStart) {
  db_.SetUpResultsDatabase();
  auto holder = std::make_unique<platform::Database>(file_);
  ASSERT_TRUE(holder->Execute("BEGIN IMMEDIATE"));
  // Another game takes the second meanwhile, so the held game moves on to the next one.
  ASSERT_TRUE(holder->Execute("INSERT INTO gameresults (gameid, score) VALUES ('5', 1)"));
  game_.GameID = "5";
  game_.level = 1;
  db_.AddGame(game_, Language::kEnglish, {});
  AddWord("CAT");
  AddWord("DOG");
  game_.score = game_.levelscore = 10;
  db_.AddLevel(game_, Language::kEnglish, {});
  db_.Close();

  // Still held at the next start, and left again. A copy started meanwhile leaves them to the
  // start that has taken them.
  db_.SetUpResultsDatabase();
  AddWord("EEL");
  {
    ResultsDatabase other_copy(file_);
    other_copy.SetUpResultsDatabase();
  }
  db_.Close();
  ASSERT_TRUE(holder->Execute("COMMIT"));
  holder.reset();
  EXPECT_THAT(Sql("SELECT word FROM worddata"), IsEmpty());

  for (int start = 0; start < 2; ++start) {
    db_.SetUpResultsDatabase();
    db_.Close();
  }
  EXPECT_THAT(Sql("SELECT gameid, score FROM gameresults ORDER BY id"), ElementsAre("5|1", "6|10"));
  EXPECT_THAT(Sql("SELECT gameid, word FROM worddata ORDER BY id"),
              ElementsAre("6|CAT", "6|DOG", "5|EEL"));
  EXPECT_THAT(Sql("SELECT gameid, score FROM levelresults"), ElementsAre("6|10"));
  for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
    EXPECT_THAT(entry.path().filename().string(), testing::Not(testing::HasSubstr(".held-")));
  }
}

TEST_F(ResultsDatabaseTest, HeldWordsAreAmongTheGamesWordsBeforeTheyAreWritten) {
  db_.SetUpResultsDatabase();
  game_.level = 1;
  db_.AddGame(game_, Language::kEnglish, {});
  db_.AddWord(game_, Language::kEnglish, "CAT", 5, {});
  platform::Database holder(file_);
  ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
  db_.AddWord(game_, Language::kEnglish, "ZEBRA", 16, {});
  db_.AddWord(game_, Language::kEnglish, "ANT", 2, {});
  game_.level = 2;
  db_.AddWord(game_, Language::kEnglish, "DOG", 5, {});

  const auto listed = [](const std::vector<WordEntry>& entries) {
    std::vector<std::string> words;
    words.reserve(entries.size());
    for (const auto& [word, score] : entries) words.push_back(fmt::format("{} {}", word, score));
    return words;
  };
  const ResultsReader reader(db_);
  EXPECT_THAT(listed(reader.WordsOfLevel(game_.GameID, 1)),
              ElementsAre("ZEBRA 16", "CAT 5", "ANT 2"));
  EXPECT_THAT(listed(reader.WordsOfGame(game_.GameID)),
              ElementsAre("ZEBRA 16", "CAT 5", "DOG 5", "ANT 2"));
}

TEST_F(ResultsDatabaseTest, ExtremeScoresInAnEditedFileAddUpToTheLargestSum) {
  db_.SetUpResultsDatabase();
  for (const char* score : {"9223372036854775807", "9223372036854775807", "5"}) {
    Sql(fmt::format("INSERT INTO worddata (word, score, language) VALUES ('CAT', {}, 'English')",
                    score));
  }
  Sql("INSERT INTO worddata (word, score, language) VALUES ('DOG', -9223372036854775808, "
      "'French')");
  Sql("INSERT INTO worddata (word, score, language) VALUES ('EEL', -1, 'French')");

  const ResultsReader reader(db_);
  EXPECT_EQ(reader.Sums(Language::kEnglish, std::nullopt).points,
            std::numeric_limits<int64_t>::max());
  EXPECT_EQ(reader.Sums(Language::kFrench, std::nullopt).points,
            std::numeric_limits<int64_t>::min());
}

}  // namespace
}  // namespace quillomar
