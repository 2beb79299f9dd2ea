/*
 * Plays the whole game through kills, full and read-only disks, files it cannot read or open, held
 * locks and other copies in the same home, then checks what is on disk and what the player was
 * told. TestPlayer plays the words, and the outcome is read back from the text files and, through
 * Sql, from the results database. Tests that need a game to die, to wait or to run apart fork a
 * child, and a child that ends by itself leaves through _exit so that it does not run on into the
 * parent's test. Such a child can report only by its exit status, a pipe or standard error.
 */
#include <sys/wait.h>

#include <functional>
#include <thread>

#include "app/launch_options.h"
#include "drive/test_player.h"
#include "game/game_test.h"
#include "support/bad_disk.h"
#include "support/locks.h"
#include "support/process.h"
#include "support/standard_error.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Gt;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Words = std::vector<std::string>;

// The games that one test launches share home_, so what one of them stored, or failed to store,
// can be checked after the next has started.
class HardshipTest : public GameTest {
 protected:
  Words WinALevel() {
    StartGame("2107");
    game().Key("back");
    game().Key("back");
    Words words = TestPlayer(game()).PlayLevel();
    // The level leads on to the menu by itself; waiting for that scene makes sure that the e-mail
    // button is tapped there and not during play.
    WaitForScene("menu");
    game().Wait(1600);
    game().Tap("btnEmail.png");
    game().Wait(200);
    return words;
  }

  // Both text files and the words.
  Words Stored() {
    // The words come first and the two files last, in a fixed order, so that comparing two results
    // with == covers the database, the settings and the achievements at once.
    Words stored = Sql("SELECT word FROM worddata");
    stored.push_back(Text("Settings.txt"));
    stored.push_back(Text("Achievements.txt"));
    return stored;
  }
  std::string Text(const char* name) { return platform::ReadFile(documents() / name).value(); }

  // Plays and saves for ever, and tells of each word once the game has accepted it.
  [[noreturn]] void PlayUntilKilled(int number, int report) {
    const auto tell = [report](const std::string& line) {
      // The word and its newline go out in a single write, so that a kill does not fall between
      // them; the + 1 counts the newline. A child that cannot report ends here, which KillAGame
      // notices because it was not the signal that ended it.
      if (write(report, (line + '\n').data(), line.size() + 1) < 0) _exit(EXIT_FAILURE);
    };
    Launch();
    TestPlayer player(game());
    StartGame(std::to_string(number));
    // An empty line says that the game has started. KillAGame counts it as a line but drops it
    // from the words.
    tell("");
    while (true) {
      // A word is told of only after PlayWord has returned, so a kill between the two leaves a
      // stored word that the parent never hears of, but no word that was told of and not stored.
      if (const auto word = player.PlayWord()) {
        tell(*word);
        game().Key("back");
        game().Key("back");
        shared().game.BeginGame();  // So that the achievements are saved again and again.
      }
      // A finished level leaves the play scene; going back gives the loop more words to play until
      // the kill.
      if (scene() != "play") game().GoTo("play");
    }
  }

  // Returns the words that were accepted before the kill.
  Words KillAGame(platform::Random& random) {
    const int number = random.Between(1, kLastGameNumber);
    // During start-up, after the game has started, or after its first word, so that a busy machine
    // that plays slowly still has words killed in the middle of being stored.
    const int moment = random.Between(1, 5);
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    // PlayUntilKilled does not return, so the child never reaches the parent's code below.
    if (child == 0) PlayUntilKilled(number, ends[1]);
    // With the parent's writing end closed, read returns 0 once the child is dead and its lines
    // are used up. Left open, the loop that collects the last words would block for ever.
    close(ends[1]);

    std::string told;
    char byte = 0;
    // A moment of 1 waits for no line, 2 for the empty line of a started game, and 3, 4 or 5 for
    // the first word as well, so about three kills in five come after a word.
    const auto lines_told = [&] { return std::ranges::count(told, '\n'); };
    while (lines_told() < std::min(moment - 1, 2) && read(ends[0], &byte, 1) == 1) told += byte;
    // Up to 80 ms more, so that the kill is not tied to the instant at which a line was told.
    std::this_thread::sleep_for(std::chrono::microseconds(random.Between(0, 80000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or gave up before the signal reached it would show here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    while (read(ends[0], &byte, 1) == 1) told += byte;
    close(ends[0]);
    Words words;
    platform::ForEachLine(told, [&](std::string_view word) {
      if (!word.empty()) words.emplace_back(word);
    });
    return words;
  }
};

// Launches, kills and checks in rounds over the same home, so damage from one kill would also meet
// the next start. QUILLOMAR_KILLS sets the number of rounds, otherwise 10, and the fixed seed
// draws the same game numbers and moments on every run. The name given to the first launch is the
// one that has to survive, since later launches are given none.
TEST_F(HardshipTest, AKillAtAnyMomentLosesNothing) {
  const char* wanted = std::getenv("QUILLOMAR_KILLS");
  Launch({"--user-name", "Ann"});
  Quit();
  platform::Random random(1);
  // The words compared so far, which also serves as the highest id already seen: after 3 words the
  // next query takes id > 3. This relies on ids that count up from 1 without gaps.
  size_t checked = 0;
  for (int left = wanted != nullptr ? std::stoi(wanted) : 10; left > 0; --left) {
    const Words accepted = KillAGame(random);

    // Both files are read before the next launch, so that they show what the kill left and not
    // what a start-up wrote. A file cut short would have fewer lines.
    EXPECT_EQ(std::ranges::count(Text("Settings.txt"), '\n'), 16);
    EXPECT_EQ(std::ranges::count(Text("Achievements.txt"), '\n'), 31);
    Launch();
    EXPECT_EQ(shared().settings.CurrentPlayer, "Ann");
    // Looked at while the new game runs, when its start-up has had the chance to clear what the
    // killed one left. The extension is the last suffix alone, so Settings.txt.123.new counts as
    // .new.
    for (const auto& entry : std::filesystem::directory_iterator(documents())) {
      EXPECT_THAT(entry.path().extension().string(), testing::Not(testing::AnyOf(".new", ".part")))
          << entry.path();
    }
    Quit();
    EXPECT_THAT(Sql("PRAGMA integrity_check"), ElementsAre("ok"));
    // One more may have been stored and not told of yet.
    Words stored =
        Sql("SELECT word FROM worddata WHERE id > " + std::to_string(checked) + " ORDER BY id");
    // Counted before the extra word is dropped, or that word would turn up again in the next
    // round. With 4 words told of and 5 stored, checked grows by 5 and the first 4 are compared; 6
    // stored, or 3, would fail.
    checked += stored.size();
    if (stored.size() == accepted.size() + 1) stored.pop_back();
    ASSERT_EQ(stored, accepted);
  }
  // Without this, a run whose kills had all come before the first word would pass without having
  // compared anything.
  EXPECT_GT(checked, 0);
}

TEST_F(HardshipTest, WithAFullOrReadOnlyDiskTheGamePlaysAndKeepsWhatItHad) {
  Launch();
  WinALevel();
  Quit();
  const Words before = Stored();
  const auto play = [this] {
    Launch({"--date", "2026-03-08T10:00:00"});
    // Start-up has already found that the file takes no writes.
    game().Answer("OK");
    shared().settings.SuggestWord = false;
    EXPECT_THAT(WinALevel(), SizeIs(testing::Gt(0)));
    Quit();
  };

  {
    // The braces end the guard's life before Stored runs, so the comparison is made with the disk
    // working again.
    const FullDisk full;
    play();
  }
  EXPECT_EQ(Stored(), before);
  {
    const ReadOnlyDirectory read_only(home_.path());
    play();
  }
  EXPECT_EQ(Stored(), before);
}

TEST_F(HardshipTest, AFileThatCannotBeReadIsLeftAsItWasAndTheGamePlaysOn) {
  // Root may read anything, so a directory stands in the place of a file that cannot be read.
  std::filesystem::create_directories(documents() / "Settings.txt" / "kept");
  // One line of an achievement and then 1 << 20, that is 1,048,576, newlines. The game has to
  // report this file as it does the folder, and leave it byte for byte as it is.
  const std::string achievements = "SettingAchievement100Pointtrue\n" + std::string(1 << 20, '\n');
  platform::WriteFile(documents() / "Achievements.txt", achievements);

  testing::internal::CaptureStderr();
  Launch({"--user-name", "Ann"});
  EXPECT_THAT(WinALevel(), SizeIs(testing::Gt(0)));
  Quit();
  const std::string told = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(std::filesystem::is_directory(documents() / "Settings.txt" / "kept"));
  EXPECT_EQ(Text("Achievements.txt"), achievements);
  // The space at the end of each name keeps a longer name, such as that of a lock file, from
  // matching. When find and rfind give the same place, the file was told of exactly once.
  for (const char* name : {"Settings.txt ", "Achievements.txt "}) {
    const std::string said = (documents() / name).string();
    EXPECT_NE(told.find(said), std::string::npos) << told;
    EXPECT_EQ(told.find(said), told.rfind(said)) << told;
  }
}

// Lays out the same files for two starts, one beside another copy and one alone, and checks which
// are left each time. The child has ended and been waited for, so its id stands for a process that
// is gone, while the sleeping one gives an id in use.
TEST_F(HardshipTest, WhatKilledCopiesLeftIsRemovedAtStart) {
  const pid_t child = fork();
  if (child == 0) _exit(EXIT_SUCCESS);
  waitpid(child, nullptr, 0);
  const std::string gone = std::to_string(child);
  const Process writer({"sleep", "600"});
  const std::string running = std::to_string(writer.id());
  // The game writes nothing before the sweep, so a draft in the name of its own process is one of a
  // killed process that had the same id.
  const std::string own = std::to_string(getpid());
  // A file laid out before a start, and whether it has to be there afterwards in each of the two
  // situations.
  struct Leftover {
    Path file;
    bool kept_beside_another_copy;
    bool kept_alone;
  };
  // Drafts that carry the id of a dead process go in both cases, and those of a living one stay in
  // both. Drafts of the game's own id, and older forms without an id, go only when the copy is
  // alone. The Notes files have names that fit none of these forms and stay.
  const Leftover leftovers[] = {
      {"documents/Settings.txt." + gone + ".new", false, false},
      {"documents/FrenchA.txt.new." + gone + "-7.part", false, false},
      {"documents/FrenchB.txt.new." + gone + "-0.part", false, false},
      {"temporary/LastLeadboardBestTodayLeft.txt." + gone + ".new", false, false},
      {"documents/Achievements.txt." + running + ".new", true, true},
      {"documents/FrenchC.txt.new." + running + "-1.part", true, true},
      {"documents/Achievements.txt." + own + ".new", true, false},
      {"documents/FrenchA.txta", true, false},
      {"documents/French_Snd_go.wava", true, false},
      {"documents/FrenchB.txt.new", true, false},
      {"documents/Notes.txt.new", true, true},
      {"documents/Notes.1x.new", true, true},
      {"documents/Notes." + gone + ".txt", true, true},
  };
  // Called before each launch, because the one before has removed some of the files. Dating them
  // an hour back keeps them from passing for files that have just been written.
  const auto leave = [&] {
    for (const Leftover& leftover : leftovers) {
      platform::WriteFile(home_ / leftover.file, "left");
      std::filesystem::last_write_time(
          home_ / leftover.file,
          std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
  };

  {
    // Made before the files are laid out, so that its own start-up does not clear them. It lives
    // in this very process, so a draft with the process's own id could be one of its own.
    Driver other(ParseLaunchOptions(Program::kDriver,
                                    {"--home", home_.path(), "--content", QUILLOMAR_BUILD_DIR})
                     .value());
    leave();
    Launch();
    for (const Leftover& leftover : leftovers) {
      EXPECT_EQ(std::filesystem::exists(home_ / leftover.file), leftover.kept_beside_another_copy)
          << leftover.file;
    }
    Quit();
  }
  // The other copy ended with the block above, so this launch finds itself alone.
  leave();
  Launch();
  for (const Leftover& leftover : leftovers) {
    EXPECT_EQ(std::filesystem::exists(home_ / leftover.file), leftover.kept_alone) << leftover.file;
  }
}

TEST_F(HardshipTest, ACopyWritesNothingWhileAnotherThatIsAloneSweeps) {
  // The lock of a copy that has found itself alone and is still sweeping.
  platform::MakeDirectories(documents());
  HeldLock sweeping(documents());
  StandardError told;
  const pid_t child = fork();
  if (child == 0) {
    // The child gives up what it inherited through the fork; the parent still holds the lock, so
    // the message below names the parent's id.
    sweeping.LetGo();
    Launch();
    Quit();
    // The parent does not see expectations that fail in the child, so the exit status carries them
    // over.
    _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }

  const std::string waits = fmt::format("{} is held by process {}", documents().string(), getpid());
  // Seeing the message proves that the child has reached the lock. Without this wait the home
  // might be empty just because the child had not got that far.
  EXPECT_TRUE(WaitUntil([&] { return told.text().find(waits) != std::string::npos; }));
  std::vector<Path> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path())) {
    if (!entry.is_directory()) written.push_back(entry.path());
  }
  EXPECT_THAT(written, IsEmpty());

  // Once free, the child has to start and quit normally and leave its files, which shows that it
  // was waiting and had not given up.
  sweeping.LetGo();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(documents() / "DeviceID.txt"));
}

// Another program holds the achievements' lock, as a copy of the game does for a moment while it
// saves, and only lets go after the level.
TEST_F(HardshipTest, AnAchievementUnderAHeldLockStallsNoFrameAndIsSavedOnceTheLockIsFree) {
  const std::pair<const char*, std::function<void(HeldLock&)>> endings[] = {
      {"while the game runs",
       [this](HeldLock& holder) {
         holder.LetGo();
         game().Wait(1100);
       }},
      {"at the exit",
       [this](HeldLock& holder) {
         // Quit keeps this thread busy while the lock is still held, so a second thread has to let
         // go. The achievement is saved only if Quit holds out for those 200 ms.
         std::thread letting_go([&holder] {
           std::this_thread::sleep_for(std::chrono::milliseconds(200));
           holder.LetGo();
         });
         Quit();
         letting_go.join();
       }},
  };
  for (const auto& [ending, let_go] : endings) {
    // Removed so that the second round has the achievement to reach again.
    std::filesystem::remove(documents() / "Achievements.txt");
    Launch();
    const std::string before = Text("Achievements.txt");
    HeldLock holder(documents() / "Achievements.txt.lock");
    StartGame("2107");

    const auto level =
        TimeOf([this] { EXPECT_THAT(TestPlayer(game()).PlayLevel(), SizeIs(Gt(0))); });
    // The lock is not released before let_go, so a frame that waited for it would hold up the
    // level far beyond this limit.
    EXPECT_LT(level, std::chrono::seconds(5)) << ending;
    EXPECT_THAT(Heard(channel::kBonus), Contains("Snd_achievement.wav")) << ending;
    // Copied now, because the second ending quits the game before the comparison.
    const std::string reached = shared().achievements.Format();
    EXPECT_THAT(reached, HasSubstr("letterwordtrue\n"));
    EXPECT_EQ(Text("Achievements.txt"), before) << ending;

    let_go(holder);
    EXPECT_EQ(Text("Achievements.txt"), reached) << ending;
    Quit();
  }
}

TEST_F(HardshipTest, ADamagedResultsFileIsToldOfWithWhereItIsKept) {
  platform::MakeDirectories(documents());
  // Five thousand letters x are no database, so the file is set aside and the game's row has to
  // turn up in a fresh one.
  platform::WriteFile(documents() / "QuillomarDatabase.db", std::string(5000, 'x'));
  Launch();

  const auto alerts = Look().alerts;
  ASSERT_THAT(alerts, SizeIs(1));
  EXPECT_EQ(alerts[0].title, "Results file damaged");
  EXPECT_THAT(alerts[0].message,
              EndsWith("kept as QuillomarDatabase.db.damaged-1 in\n" + documents().string()));
  game().Answer("OK");
  StartGame("2107");
  EXPECT_THAT(Sql("SELECT gameseed FROM gameresults"), ElementsAre("2107"));
}

TEST_F(HardshipTest, AResultsFileThatCannotBeOpenedIsToldOfAndTheGamePlaysOn) {
  namespace fs = std::filesystem;
  const Path file = documents() / "QuillomarDatabase.db";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directories(file / "kept"); }},
      {"a link to itself", [&] { fs::create_symlink(file.filename(), file); }},
      {"a link into a missing folder", [&] { fs::create_symlink(home_ / "unplugged/x.db", file); }},
      {"in a folder that may not be written",
       [&] { fs::permissions(documents(), fs::perms::owner_read | fs::perms::owner_exec); }},
  };
  for (const Case& each : cases) {
    // Each case starts from an empty home, so nothing of the one before can help or hinder it.
    fs::remove_all(home_.path());
    fs::create_directories(documents());
    each.make();
    // Alone in a process of its own, so that a crash shows as its end.
    const pid_t child = fork();
    if (child == 0) {
      const HeedingPermissions heeding;
      Launch();
      const auto alerts = Look().alerts;
      const bool told = alerts.size() == 1 && alerts[0].title == "Results not saved";
      if (told) game().Answer("OK");
      StartGame("2107");
      const bool played = !TestPlayer(game()).PlayLevel().empty();
      Quit();
      if (!told || !played) std::fprintf(stderr, "told %d, played %d\n", told, played);
      _exit(told && played && !HasFailure() ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << each.what << ": ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS) << each.what;
    // Gives the owner full rights back, without which the folder could not be emptied or removed.
    fs::permissions(documents(), fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(home_ / "unplugged")) << each.what;
    // The overload with an error code does not throw; looking through a link to itself is an
    // error.
    std::error_code error;
    EXPECT_FALSE(fs::is_regular_file(file, error)) << each.what;
  }
}

TEST_F(HardshipTest, AFullDiskIsToldOfOnceAndNotDuringAGame) {
  Launch();
  // Filled only after the launch, so the first write to fail comes from the game being played.
  const FullDisk full;
  // The game's row is lost as Play is pressed, and its words as they are accepted.
  StartGame("2107");
  EXPECT_THAT(TestPlayer(game()).PlayLevel(), SizeIs(testing::Gt(0)));
  EXPECT_THAT(Look().alerts, IsEmpty());

  WaitForScene("menu");
  game().Wait(100);
  const auto alerts = Look().alerts;
  ASSERT_THAT(alerts, SizeIs(1));
  EXPECT_EQ(alerts[0].title, "Results not saved");
  EXPECT_THAT(alerts[0].message, EndsWith("QuillomarDatabase.db in\n" + documents().string()));
  game().Answer("OK");
  // Entering another scene gives the alert a second chance to appear, and it must not.
  game().GoTo("gameover");
  game().Wait(100);
  EXPECT_THAT(Look().alerts, IsEmpty());
}

TEST_F(HardshipTest, TwoCopiesOnOneHomeBothStoreTheirWordsUnderGamesOfTheirOwn) {
  // Both set their games up in the same second.
  Driver other(
      ParseLaunchOptions(Program::kDriver, {"--home", home_.path(), "--content",
                                            QUILLOMAR_BUILD_DIR, "--date", "2026-03-07T09:35:00"})
          .value());
  Launch();
  other.Tap("play.png");
  other.Wait(6000);
  StartGame("2107");

  Words accepted;
  std::array players{TestPlayer(game()), TestPlayer(other)};
  for (int turn = 0; turn < 500; ++turn) {
    // The turns alternate, 250 to each copy, and a word is stored before PlayWord returns, so the
    // order of ids has to match the order in accepted.
    if (const auto word = players[turn % 2].PlayWord()) accepted.push_back(*word);
  }

  EXPECT_EQ(Sql("SELECT word FROM worddata ORDER BY id"), accepted);
  EXPECT_THAT(Sql("SELECT DISTINCT gameid FROM worddata"), SizeIs(2));
  // An id is the date and time of the game: 09:35:00 gives 20260307093500. The second game finds
  // that taken and moves on one second.
  EXPECT_THAT(Sql("SELECT gameid FROM gameresults ORDER BY id"),
              ElementsAre("20260307093500", "20260307093501"));
}

}  // namespace
}  // namespace quillomar
