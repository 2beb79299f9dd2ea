/*
 * Runs ResultsDatabase on real SQLite files in a temporary directory, above all while something
 * keeps it from writing. The usual course is to set up the tables, let a second connection open a
 * transaction on the same file, add results through db_, let go of the file, and look at the rows
 * with Sql, which is given only the path. Results that cannot be written are held; if they still
 * are when Close ends the run, they are left in a ".held-" file, which a later
 * SetUpResultsDatabase takes up. Closing db_ and setting it up again thus stands for a new start
 * of the game.
 */
#include "core/results_database.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "core/results_reader.h"
#include "support/bad_disk.h"
#include "support/sql.h"
#include "support/standard_error.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ResultsDatabaseTest : public ::testing::Test {
 protected:
  std::vector<std::string> Sql(const std::string& statement) { return RunSql(file_, statement); }
  void AddWord(const std::string& word) { db_.AddWord(game_, Language::kFrench, word, 5, {}); }

  // Plays games of one level while another program holds the file, and ends the run, which leaves
  // them beside the file. All are set up in one second, and so take the seconds that follow it.
  void LeaveHeldGames(int games, int words) {
    db_.SetUpResultsDatabase();
    // Lives until the function returns, so its lock outlasts the Close below and the games cannot
    // reach the file. It commits nothing, which leaves the tables empty.
    platform::Database holder(file_);
    // Takes the write lock at once, without waiting for a first write.
    ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
    for (int played = 0; played < games; ++played) {
      // A fresh state each time, or the scores and word lists would run on from one game to the
      // next. The GameID stays the same on purpose.
      game_ = GameState();
      game_.GameID = "20260307093500";
      game_.level = 1;
      db_.AddGame(game_, Language::kEnglish, {});
      for (int word = 0; word < words; ++word) {
        AddWord(fmt::format("W{}", word));
        game_.GameWordsCorrect.push_back("W");
        game_.score = game_.levelscore += 5;
      }
      game_.LevelWordsCorrect = game_.GameWordsCorrect;
      db_.AddLevel(game_, Language::kEnglish, {});
    }
    db_.Close();
  }
  // Sets up the results and has another program hold the file, in which another game has taken
  // game 5's second meanwhile, so that game 5, once it is written, moves on to the next second.
  std::unique_ptr<platform::Database> HoldWithGameFiveTaken(const std::string& columns,
                                                            const std::string& values) {
    db_.SetUpResultsDatabase();
    auto holder = std::make_unique<platform::Database>(file_);
    EXPECT_TRUE(holder->Execute("BEGIN IMMEDIATE"));
    // Part of the open transaction, so db_ cannot see the row yet. The test must COMMIT through
    // the returned connection; dropping it without that undoes the row and leaves 5 free. Columns
    // and values go into the statement as they are, so text needs its own quotes.
    EXPECT_TRUE(holder->Execute("INSERT INTO gameresults (gameid, " + columns + ") VALUES ('5', " +
                                values + ")"));
    game_.GameID = "5";
    return holder;
  }
  // The files beside the results that hold results back, or are named as if they did.
  std::vector<Path> HeldFiles() const {
    std::vector<Path> held;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
      // Matches anywhere in the name, so a held file that was put aside under a longer name is
      // listed too.
      if (entry.path().filename().string().find(".held-") != std::string::npos) {
        held.push_back(entry.path());
      }
    }
    // A directory is listed in no set order; sorted, two listings can be compared whole.
    std::ranges::sort(held);
    return held;
  }
  // How many games, words and levels the file holds.
  std::string Counts() {
    // Joined into one text, so a single comparison covers all three: 30 games of 6 words and one
    // level each give "30 180 30".
    return Sql("SELECT (SELECT count(*) FROM gameresults) || ' ' || (SELECT count(*) FROM worddata)"
               " || ' ' || (SELECT count(*) FROM levelresults)")
        .at(0);
  }

  // The order matters: file_ lies in the directory and db_ is made from file_. They go in reverse,
  // so db_ is gone before its directory is.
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
  // Game 2 has no words, and game 3 has a word count that is no number and neither score nor time.
  // Both must come through with their values as they were and 0 in the new last column.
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

  // The second start must not change a single byte. EXPECT_TRUE keeps a failure from printing two
  // whole database files.
  const auto migrated = platform::ReadFile(file_);
  db_.SetUpResultsDatabase();
  db_.Close();
  EXPECT_TRUE(platform::ReadFile(file_) == migrated);
}

TEST_F(ResultsDatabaseTest, ValuesAreStoredAsTheTextThatTheyAreAndOnlyScoresAsNumbers) {
  db_.SetUpResultsDatabase();
  // Stored as a number, this would come back as 7. The word below would end its own string and
  // drop the table if it were pasted into the statement instead of bound to it.
  game_.GameSeed.text = "007";
  AddWord("x'); DROP TABLE worddata; --");

  EXPECT_THAT(Sql("SELECT gameseed, word, typeof(score), typeof(level), language FROM worddata"),
              ElementsAre("007|x'); DROP TABLE worddata; --|integer|text|French"));
}

TEST_F(ResultsDatabaseTest, ALevelAndItsGamesTotalsAreStoredTogetherOrNotAtAll) {
  db_.SetUpResultsDatabase();
  db_.AddGame(game_, Language::kEnglish, {});
  // FAIL stops the insert but does not undo what the transaction did before it. The game's score
  // can therefore stay at 0 only if AddLevel rolls back, or has not yet touched it.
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
  // Words are counted by rows, whatever their scores: DOG's 5, 9 and 5 make 3. Words used equally
  // often come in alphabetical order.
  const std::pair<const char*, int> played[] = {{"DOG", 5}, {"EEL", 1}, {"DOG", 9}, {"BEE", 3},
                                                {"CAT", 5}, {"DOG", 5}, {"BEE", 3}, {"CAT", 5},
                                                {"EEL", 1}, {"BEE", 3}, {"CAT", 7}, {"ANT", 2}};
  for (const auto& [word, score] : played) db_.AddWord(game_, Language::kEnglish, word, score, {});
  // With the five words above there are 105, more than the 100 that are listed, so the order among
  // equals also decides which words are left out.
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
  // Counted in, the French row would give ANT 2 uses and move it ahead of EEL.
  EXPECT_EQ(most_used(), by_word);
  // Then each word's rows come apart, ordered by score.
  Sql("DROP INDEX worddata_by_word");
  EXPECT_EQ(most_used(), by_word);
}

TEST_F(ResultsDatabaseTest, ADamagedFileIsKeptAsideAndNeverOverwritten) {
  for (const char letter : {'a', 'b'}) {
    // Bytes that are no database. The second round writes over the good file of the first, and
    // since ".damaged-1" is taken by then, the new one must go to ".damaged-2".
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
  // Takes id 2 before the held words are written, so these must follow as 3, 4 and 5, in the order
  // in which they were played.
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

  // False while anything is still held. It must come back without the lock and without losing what
  // it could not write.
  EXPECT_FALSE(db_.WritePending());
  EXPECT_THAT(Sql("SELECT word FROM worddata"), ElementsAre("ANT"));
  // The screens still read what was written before.
  EXPECT_THAT(ResultsReader(db_).WordsOfGame("1"), SizeIs(1));
  ASSERT_TRUE(other_program.Execute("COMMIT"));

  // Nothing else is called between the commit and this, so asking for the words is enough to have
  // the held results written, as the rows below show.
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
  // On the heap, so that reset() can end its lock in the middle of the test.
  auto other_copy = std::make_unique<platform::Database>(file_);
  ASSERT_TRUE(other_copy->Execute("BEGIN EXCLUSIVE"));
  db_.SetUpResultsDatabase();
  AddWord("CAT");
  other_copy.reset();

  // The first call after the file is free. It has to make the tables that the start could not, and
  // write CAT ahead of its own word.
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
  // The report only counts if the results are still held when the troubles are taken; here they
  // are written in between, so the player hears nothing.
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
  // Close blocks this thread, so another must end the transaction. If Close did not wait those 50
  // milliseconds, CAT would go to a held file and the table would be empty.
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
  // Before the chown, because only a file's owner or root may change its mode.
  std::filesystem::permissions(shared_memory, std::filesystem::perms::owner_read);
  // Owned by another user, it is not this one's to change.
  if (chown(shared_memory.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only root can give it away";
  // The chown above needs root, which file modes do not normally stop, so the rest of the test
  // runs under this guard.
  const HeedingPermissions heeding;

  db_.SetUpResultsDatabase();
  AddWord("CAT");

  const auto troubles = db_.TakeTroubles();
  ASSERT_THAT(troubles, SizeIs(1));
  EXPECT_EQ(troubles[0].kind, ResultsTrouble::Kind::kUnwritable);
  // The results file itself can be written, and naming it would send the player to the wrong file.
  EXPECT_EQ(troubles[0].file, shared_memory);
}

TEST_F(ResultsDatabaseTest, AFileThatSqliteRefusesIsSetAsideAndExtraColumnsTakeTheRows) {
  // A header of a later format: SQLite reads no table of it.
  db_.SetUpResultsDatabase();
  AddWord("OLD");
  db_.Close();
  {
    // Opened for reading and writing, which keeps the contents; writing alone would empty the
    // file. The database must be closed by now, so that no connection puts the old header back.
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
    // An INSERT that names no columns fails as soon as the table has one more than it gives
    // values, so these rows get in only if the columns are named.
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
  // One second before three o'clock: the next key has to be 20261025030000, as a clock counts, and
  // not the number plus one.
  game_.GameID = "20261025025959";
  game_.level = 1;
  db_.AddGame(game_, Language::kEnglish, {});
  AddWord("CAT");
  holder.reset();
  // A copy of its own, so that each game keeps its own score from here on.
  GameState first = game_;
  other_copy.AddGame(first, Language::kEnglish, {});
  other_copy.AddWord(first, Language::kEnglish, "ANT", 2, {});
  first.score = first.levelscore = 2;
  other_copy.AddLevel(first, Language::kEnglish, {});
  game_.score = game_.levelscore = 5;
  // The file has been free since the reset, but this is the first call on db_ since then. It finds
  // the second taken by other_copy, moves its held game on by one, and its word and level must go
  // along.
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
    // Asks both copies for the same key, though their games are filed under different ones. db_
    // must answer for its latest game, so EEL and not CAT.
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
  auto holder = HoldWithGameFiveTaken("score", "1");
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
  // Added without an AddGame in this run, so nothing ties it to the game that moves to 6; it keeps
  // the key 5 in the end.
  AddWord("EEL");
  {
    // Must not take up the held file that db_ has already taken, or CAT and DOG would be written
    // twice.
    ResultsDatabase other_copy(file_);
    other_copy.SetUpResultsDatabase();
  }
  db_.Close();
  ASSERT_TRUE(holder->Execute("COMMIT"));
  holder.reset();
  EXPECT_THAT(Sql("SELECT word FROM worddata"), IsEmpty());

  // The first start writes what was held, the second must find nothing more to write.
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

TEST_F(ResultsDatabaseTest, AGamesLanguageGoesToItsOwnRowWhereverAndWheneverThatIsWritten) {
  auto holder = HoldWithGameFiveTaken("language", "'German'");
  db_.AddGame(game_, Language::kEnglish, {});
  // The row is still held, and will become game 6. Applied by key alone, the change would hit the
  // other game's German row.
  db_.SetGameLanguage(game_, Language::kFrench);
  db_.Close();
  ASSERT_TRUE(holder->Execute("COMMIT"));
  holder.reset();

  db_.SetUpResultsDatabase();
  game_.GameID = "7";
  db_.AddGame(game_, Language::kEnglish, {});
  // Here the row is already in the file, so the language must be changed there.
  db_.SetGameLanguage(game_, Language::kSpanish);
  EXPECT_THAT(Sql("SELECT gameid, language FROM gameresults ORDER BY id"),
              ElementsAre("5|German", "6|French", "7|Spanish"));
}

TEST_F(ResultsDatabaseTest, HeldWordsAreAmongTheGamesWordsBeforeTheyAreWritten) {
  db_.SetUpResultsDatabase();
  game_.level = 1;
  db_.AddGame(game_, Language::kEnglish, {});
  db_.AddWord(game_, Language::kEnglish, "CAT", 5, {});
  platform::Database holder(file_);
  ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
  // From here on words are held, while CAT is in the file. The reader has to merge the two and
  // sort them together: highest score first, and equal scores by word, as CAT before DOG.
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

TEST_F(ResultsDatabaseTest, WhileAGamesRowIsHeldNoWordOfTheFileUnderItsKeyIsItsOwn) {
  // Another copy sets up a game in the same second, and its row and words are written first.
  ResultsDatabase other_copy(file_);
  other_copy.SetUpResultsDatabase();
  db_.SetUpResultsDatabase();
  game_.GameID = "20260307093500";
  game_.level = 1;
  other_copy.AddGame(game_, Language::kEnglish, {});
  other_copy.AddWord(game_, Language::kEnglish, "ANT", 2, {});
  other_copy.AddWord(game_, Language::kEnglish, "ZEBRA", 16, {});
  platform::Database holder(file_);
  ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
  // Its key is the one that the other game's rows already bear, and it can only move on when the
  // row is written. Until then ANT and ZEBRA must not pass for this game's words.
  db_.AddGame(game_, Language::kEnglish, {});
  db_.AddWord(game_, Language::kEnglish, "CAT", 5, {});

  const ResultsReader reader(db_);
  ASSERT_THAT(reader.WordsOfLevel(game_.GameID, 1), SizeIs(1));
  EXPECT_EQ(reader.WordsOfLevel(game_.GameID, 1)[0].word, "CAT");
  EXPECT_THAT(reader.WordsOfGame(game_.GameID), SizeIs(1));
  // No key is settled before the row is in the file; the other copy's game, already written, has
  // one.
  EXPECT_EQ(db_.GameKey(game_.GameID), std::nullopt);
  EXPECT_EQ(other_copy.GameKey(game_.GameID), game_.GameID);
}

TEST_F(ResultsDatabaseTest, AHeldFileIsWrittenOnceHoweverItsStartIsEnded) {
  LeaveHeldGames(30, 6);
  ASSERT_THAT(HeldFiles(), SizeIs(1));
  const Path held = HeldFiles()[0];
  const std::string text = platform::ReadFile(held).value();
  // The database as the held run left it, with its tables and no rows, to start each round from.
  const std::string empty = platform::ReadFile(file_).value();
  const auto start_again = [&] {
    // A killed start can leave its log behind. SQLite would apply that to the restored file and
    // bring back rows from the round before.
    for (const char* side : {"-wal", "-shm"}) platform::RemoveFile(file_.string() + side);
    platform::WriteFile(file_, empty);
    platform::WriteFile(held, text);
  };

  // Ended after it has written them but before it could remove their file.
  db_.SetUpResultsDatabase();
  db_.Close();
  // Puts back the file that the start had removed, as if it had ended just before. The next start
  // must see that these results are in the database already, and only remove the file.
  platform::WriteFile(held, text);
  db_.SetUpResultsDatabase();
  db_.Close();
  EXPECT_EQ(Counts(), "30 180 30");
  EXPECT_THAT(HeldFiles(), IsEmpty());

  // Killed as soon as the file shows any of them: while it writes them, or just after.
  for (int round = 0; round < 5; ++round) {
    start_again();
    const pid_t child = fork();
    if (child == 0) {
      // A database of its own, opened after the fork, since an SQLite connection must not be
      // carried into a child process.
      ResultsDatabase start(file_);
      start.SetUpResultsDatabase();
      // Leaves at once, without running the test framework's clean-up or the fixture's destructors
      // in the child.
      _exit(0);
    }
    platform::Database watcher(file_);
    // waitpid gives 0 while the child runs, so the loop ends at the first row to be seen or, if
    // none was, when the child has finished.
    for (bool shown = false; !shown && waitpid(child, nullptr, WNOHANG) == 0;) {
      watcher.Query("SELECT 1 FROM gameresults LIMIT 1", {},
                    [&](const platform::Row&) { shown = true; });
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    db_.SetUpResultsDatabase();
    db_.Close();
    EXPECT_EQ(Counts(), "30 180 30") << "round " << round;
    // All thirty were set up under one key and must end with one each, from 20260307093500 to
    // 20260307093529, even when two starts shared the work.
    EXPECT_THAT(Sql("SELECT count(DISTINCT gameid) FROM gameresults"), ElementsAre("30"));
    EXPECT_THAT(HeldFiles(), IsEmpty());
  }
}

TEST_F(ResultsDatabaseTest, AHeldFileThatCannotBeWrittenWaitsWholeForAStartThatCan) {
  LeaveHeldGames(10, 5);
  const std::vector<Path> held = HeldFiles();
  ASSERT_THAT(held, SizeIs(1));
  {
    // A reader keeps the log open, so that the start opens the file, and fails only to write it.
    platform::Database reader(file_);
    ASSERT_TRUE(reader.Execute("SELECT 1 FROM gameresults"));
    // Lasts until the end of the block, so the start and the Close both meet a disk that takes
    // nothing.
    const FullDisk full;
    db_.SetUpResultsDatabase();
    db_.Close();
  }
  EXPECT_EQ(Counts(), "0 0 0");
  // The same file under the same name, so that the next start finds it. No part of it may have
  // reached the tables, or that part would later be doubled.
  EXPECT_EQ(HeldFiles(), held);
  const auto troubles = db_.TakeTroubles();
  ASSERT_THAT(troubles, SizeIs(1));
  EXPECT_EQ(troubles[0].kind, ResultsTrouble::Kind::kUnwritable);

  db_.SetUpResultsDatabase();
  db_.Close();
  EXPECT_EQ(Counts(), "10 50 10");
  EXPECT_THAT(HeldFiles(), IsEmpty());
}

TEST_F(ResultsDatabaseTest, AHeldFileThatThisVersionCannotReadIsKeptAsideWhole) {
  LeaveHeldGames(2, 2);
  ASSERT_THAT(HeldFiles(), SizeIs(1));
  const Path held = HeldFiles()[0];
  // A line of a later version, with one value more, and bytes that are no line at all.
  std::string text = platform::ReadFile(held).value();
  // Finds the first word's line, then the newline that ends it, and puts one more field before
  // that. The line is the second, after the game's own.
  text.insert(text.find('\n', text.find("\nword\t") + 1), "\tcalm");
  text += std::string("\x01\xfe\x7f\tgarbage\x02", 11) + "\n";
  platform::WriteFile(held, text);

  StandardError standard_error;
  db_.SetUpResultsDatabase();
  db_.Close();
  const std::string told = standard_error.text();

  // Not even the lines that can be read are written: the file goes in whole or not at all.
  EXPECT_EQ(Counts(), "0 0 0");
  const Path aside = held.string() + ".unread-1";
  EXPECT_THAT(HeldFiles(), ElementsAre(aside));
  EXPECT_EQ(platform::ReadFile(aside), text);
  EXPECT_THAT(told, HasSubstr(held.string() + ": line 2 is not a result"));
  EXPECT_THAT(told, HasSubstr(fmt::format("{}: line {} is not a result", held.string(),
                                          std::ranges::count(text, '\n'))));
  EXPECT_THAT(told, HasSubstr(held.string() + " is kept as " + aside.string()));
  // The message gives the line's number but must not repeat its contents.
  EXPECT_THAT(told, testing::Not(HasSubstr("garbage")));
  // Later starts leave it where it is.
  db_.SetUpResultsDatabase();
  db_.Close();
  EXPECT_THAT(HeldFiles(), ElementsAre(aside));
}

TEST_F(ResultsDatabaseTest, AHeldFileThatCannotBeTakenIsNamedWithWhy) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give files away";
  LeaveHeldGames(1, 3);
  ASSERT_THAT(HeldFiles(), SizeIs(1));
  const Path held = HeldFiles()[0];
  const std::string text = platform::ReadFile(held).value();
  const Path elsewhere = directory_ / "elsewhere";
  const auto of_another_user = [&](std::filesystem::perms mode) {
    platform::WriteFile(held, text);
    std::filesystem::permissions(held, mode);
    ASSERT_EQ(chown(held.c_str(), 65534, 65534), 0);
  };
  using std::filesystem::perms;
  const struct {
    const char* name;
    std::function<void()> make;
    // What standard error says after the file's name, or nothing when it is taken and written.
    const char* told;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(held); },
       " is left as it is: it is a folder"},
      {"a pipe", [&] { mkfifo(held.c_str(), 0644); },
       " is left as it is: it is not a regular file"},
      {"a link",
       [&] {
         platform::WriteFile(elsewhere, text);
         std::filesystem::create_symlink(elsewhere, held);
       },
       " is left as it is: it is a link, not a file"},
      {"another user's, that may be read",
       [&] { of_another_user(perms::owner_read | perms::group_read | perms::others_read); },
       nullptr},
      {"another user's, that may not be read", [&] { of_another_user(perms::none); },
       " is left as it is: Permission denied"},
      {"another user's, in a folder where only owners remove files",
       [&] {
         of_another_user(perms::owner_read | perms::group_read | perms::others_read);
         std::filesystem::permissions(directory_.path(), perms::all | perms::sticky_bit);
         // In a sticky folder a file can be removed by its owner, the folder's owner or root. The
         // folder is given away as well, or its owner could still remove the file.
         ASSERT_EQ(chown(directory_.path().c_str(), 65534, 65534), 0);
       },
       " is left as it is: it may be read but not removed"},
  };
  for (const auto& [name, make, told] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(held);
    std::filesystem::remove_all(elsewhere);
    Sql("DELETE FROM gameresults");
    // Each case puts down the same text, so a record that it was already taken would make a later
    // start pass over it.
    Sql("DELETE FROM handedover");
    make();
    StandardError standard_error;
    {
      const HeedingPermissions heeding;
      db_.SetUpResultsDatabase();
      db_.Close();
    }
    // Undoes what the last case did to the folder before anything is checked, as the reads below
    // and the next case need it.
    ASSERT_EQ(chown(directory_.path().c_str(), 0, 0), 0);
    std::filesystem::permissions(directory_.path(), perms::owner_all);
    if (told == nullptr) {
      EXPECT_THAT(Sql("SELECT count(*) FROM gameresults"), ElementsAre("1"));
      EXPECT_THAT(HeldFiles(), IsEmpty());
    } else {
      EXPECT_THAT(Sql("SELECT count(*) FROM gameresults"), ElementsAre("0"));
      EXPECT_THAT(standard_error.text(), HasSubstr(held.string() + told));
      EXPECT_THAT(HeldFiles(), ElementsAre(held));
    }
  }
}

TEST_F(ResultsDatabaseTest, ExtremeScoresInAnEditedFileAddUpToTheLargestSum) {
  db_.SetUpResultsDatabase();
  for (const char* score : {"9223372036854775807", "9223372036854775807", "5"}) {
    // Each language gets scores that together leave the range of 64 bits, where SQLite's own sum()
    // fails with an overflow. The total must stop at the limit instead of failing or wrapping
    // round.
    Sql(fmt::format("INSERT INTO worddata (word, score, language) VALUES ('CAT', {}, 'English')",
                    score));
  }
  // The smallest value there is, and -1 more in the next row. They are filed under another
  // language, so that they do not cancel out the large scores above.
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
