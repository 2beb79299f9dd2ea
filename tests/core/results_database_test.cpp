#include "core/results_database.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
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

}  // namespace
}  // namespace quillomar
