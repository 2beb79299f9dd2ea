/*
 * Checks how settings, achievements, the device identifier and other small files survive damaged
 * text, full disks, odd file types and other programs. The fixture gives each of its tests one
 * path, to which Settings and Achievements read and write real files, and the tests then compare
 * what is on disk. Warnings go to the error stream, so it is captured to count and read them. The
 * later tests use the platform's lock and file functions directly, under conditions made with
 * system calls.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <cstring>
#include <functional>
#include <latch>
#include <thread>

#include "core/achievements.h"
#include "core/settings.h"
#include "platform/device.h"
#include "support/bad_disk.h"
#include "support/locks.h"
#include "support/temporary_directory.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using namespace std::string_literals;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class StoredFilesTest : public ::testing::Test {
 protected:
  // LoadSettings also writes the file back in its own form, which is why tests may call Stored
  // straight after Load without saving.
  Settings Load(const std::string& text, const char* platform_name = "Linux",
                const BuildSwitches& switches = {}) {
    platform::WriteFile(file_, text);
    Settings settings(file_, "Device");
    settings.LoadSettings(switches, PlatformFlags({.platform_name = platform_name}));
    return settings;
  }
  // A file that cannot be read makes value throw, which fails the test instead of comparing an
  // empty text.
  std::string Stored() const { return platform::ReadFile(file_).value(); }

  TemporaryDirectory directory_;
  // Members are initialised in the order they are declared, so directory_ has to come before the
  // path built from it.
  Path file_ = directory_ / "stored.txt";
};

// A key and its value stand on one line with nothing between them. The last of two lines for a key
// wins, numbers outside the range are clamped, and values that make no sense give way to the
// default. The long name is 81 bytes, as é takes two; it is cut to 79 so that no half letter
// remains. The overlong last line is ignored and the earlier true stays.
TEST_F(StoredFilesTest, EachSettingIsWrittenBackAsSomethingUsable) {
  const std::pair<std::string, std::string> cases[] = {
      {"SettingMusicVol0.1\nSettingMusicVol0.71428572", "SettingMusicVol0.71428572"},
      {"SettingMusicVol5.3946838107777e-08", "SettingMusicVol0"},
      {"SettingMusicVolnan", "SettingMusicVol0.4"},
      {"SettingGameVolume7", "SettingGameVolume1"},
      {"SettingGameVolume", "SettingGameVolume0.8"},
      {"SettingCurrentSearchSite5", "SettingCurrentSearchSite5"},
      {"SettingUseFaceBooktrue", "SettingUseFaceBookfalse"},
      {"SettingUseOpenFeinttrue", "SettingUseOpenFeintfalse"},
      {"CurrentGameLanguage../../etc", "CurrentGameLanguageEnglish"},
      {"SettingCurrentPlayer", "SettingCurrentPlayerDevice"},
      {"SettingCurrentPlayerSettingMusicVol1", "SettingCurrentPlayerSettingMusicVol1"},
      {"SettingCurrentPlayer" + std::string(79, 'x') + "é",
       "SettingCurrentPlayer" + std::string(79, 'x')},
      {"\0\xff\1junk\nSettingLoopSongstrue\nSettingLoopSongs"s + std::string(8000, 'x'),
       "SettingLoopSongstrue"},
  };
  for (const auto& [read, written] : cases) {
    Load(read);
    // The line end is part of the match, as SettingMusicVol0 alone would also be found in
    // SettingMusicVol0.4.
    EXPECT_THAT(Stored(), HasSubstr(written + "\n"));
    // The file has 16 lines whatever was read, so duplicates and junk are not carried over.
    EXPECT_EQ(std::ranges::count(Stored(), '\n'), 16);
  }
}

TEST_F(StoredFilesTest, ReadingAppliesTheSwitchesEachByItsOwnRule) {
  const Settings settings = Load(
      "CurrentGameLanguageGerman\nSettingShuffleSongsyes\nSettingDoOnlineLookupno\n"
      "SettingCurrentSearchSite5\nSettingCurrentSongNumber1e99\nSettingUseGameCentertrue\n");
  EXPECT_EQ(settings.LanguageIndex, 3);
  // The word yes does not turn shuffling on, while the word no does not turn the lookup off.
  EXPECT_FALSE(settings.ShuffleSongs);
  EXPECT_TRUE(settings.DoOnLineLookup);
  // The run starts at site 1 although the file says 5.
  EXPECT_EQ(settings.CurrentSearchSite, 1);
  // A number far out of range falls back to song 1 instead of overflowing.
  EXPECT_EQ(settings.song_number(), 1);
  EXPECT_TRUE(settings.UseGameCenter);

  // A stored true is not enough: Android has no Game Center, and a build without social support
  // turns Papaya off.
  EXPECT_FALSE(Load("SettingUseGameCentertrue", "Android").UseGameCenter);
  EXPECT_FALSE(Load("SettingUsePapayatrue", "Linux", {.SocialSupport = false}).UsePapaya);
}

TEST_F(StoredFilesTest, ANameCannotAddLines) {
  Settings settings = Load("");
  // If the line break reached the file, the next load would take the rest of the name for a volume
  // setting.
  settings.SettingCurrentPlayer = "Ann\r\nSettingMusicVol1";
  settings.SaveSettings();
  EXPECT_THAT(Stored(), EndsWith("\nSettingCurrentPlayerAnnSettingMusicVol1\n"));
}

TEST_F(StoredFilesTest, AFailedSaveLeavesTheOldFileWholeAndNoDraft) {
  Settings settings = Load("SettingCurrentPlayerAnn");
  const std::string before = Stored();
  settings.SettingCurrentPlayer = "Bob";
  {
    // The full disk lasts for this block only, so the checks below read the directory under normal
    // conditions.
    const FullDisk full;
    settings.SaveSettings();
  }
  EXPECT_EQ(Stored(), before);
  // The one entry is the stored file, so the failed save has removed its draft.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.path()), {}), 1);
}

TEST_F(StoredFilesTest, AnAchievementIsNewOnlyOnceAndTwoCopiesKeepEachOthers) {
  platform::WriteFile(
      file_, "SettingAchievement1000Pointtrue\n\0\xff\nSettingAchievement4letterwordmaybe\n"s);
  Achievements first(file_);
  // Both copies load before either saves, so the second does not learn of the first one's
  // achievement from its own load.
  Achievements second(file_);
  first.LoadAchievements();
  second.LoadAchievements();

  EXPECT_TRUE(first.Reach(Achievement::ForScoreStep(0)));
  EXPECT_FALSE(first.Reach(Achievement::ForScoreStep(0)));
  // Step 9 is 1000 points, which the file already holds as true.
  EXPECT_FALSE(first.Reach(Achievement::ForScoreStep(9)));
  // A value that is neither true nor false outlives a save by a copy that did not reach that
  // achievement.
  EXPECT_THAT(Stored(), HasSubstr("SettingAchievement4letterwordmaybe\n"));
  EXPECT_TRUE(second.Reach(Achievement::ForWordLength(20)));

  // The second copy knew nothing of the 100 points, so its save must have merged the file's
  // current contents with its own.
  EXPECT_THAT(Stored(), ::testing::StartsWith("SettingAchievement100Pointtrue\n"));
  EXPECT_THAT(Stored(), EndsWith("19letterwordfalse\nSettingAchievement20letterwordtrue\n"));
}

TEST_F(StoredFilesTest, LinesEndingInCarriageReturnsKeepTheirValues) {
  // Without the carriage return removed, true would not be recognised and the name would be stored
  // with an invisible character at its end.
  Load("SettingMusicVol0.25\r\nSettingCurrentPlayerAnna\r\nSettingLoopSongstrue\r\n");
  EXPECT_THAT(Stored(), HasSubstr("SettingMusicVol0.25\nSettingGameVolume0.8\n"));
  EXPECT_THAT(Stored(), HasSubstr("SettingLoopSongstrue\n"));
  EXPECT_THAT(Stored(), EndsWith("SettingCurrentPlayerAnna\n"));
  EXPECT_EQ(Stored().find('\r'), std::string::npos);

  platform::WriteFile(file_, "SettingAchievement300Pointtrue\r\n");
  Achievements achievements(file_);
  achievements.LoadAchievements();
  // Step 2 is 300 points; false means that the line was read as already reached.
  EXPECT_FALSE(achievements.Reach(Achievement::ForScoreStep(2)));
}

TEST_F(StoredFilesTest, AByteOrderMarkHidesNoKey) {
  // The mark's three bytes stand before the first key, so a plain comparison from the start of the
  // line would miss it.
  Load("\xEF\xBB\xBFSettingMusicVol0.25\r\n");
  EXPECT_THAT(Stored(), ::testing::StartsWith("SettingMusicVol0.25\n"));

  platform::WriteFile(file_, "\xEF\xBB\xBFSettingAchievement100Pointtrue\n");
  Achievements achievements(file_);
  achievements.LoadAchievements();
  achievements.SaveAchievements();
  EXPECT_THAT(Stored(), ::testing::StartsWith("SettingAchievement100Pointtrue\n"));
}

// Root may read and write anything, so a directory in the file's place stands for a file that
// cannot be read.
TEST_F(StoredFilesTest, AFileThatCannotBeReadIsNeverSavedOverAndIsToldOfOnce) {
  // The text begins with valid lines, followed by 20480 line feeds. A file over the limit is
  // refused as a whole, so the 0.1 must not be applied.
  const std::string too_large =
      "SettingMusicVol0.1\nSettingAchievement100Pointtrue\n" + std::string(20 << 10, '\n');
  const std::pair<bool, std::string> cases[] = {{true, "cannot be read (Is a directory)"},
                                                {false, "is taken for damaged"}};
  for (const auto& [is_directory, reason] : cases) {
    // The first case leaves a directory here, which would keep the second from writing its file.
    std::filesystem::remove_all(file_);
    if (is_directory) {
      // The entry inside shows later that the directory was not emptied or replaced.
      std::filesystem::create_directories(file_ / "kept");
    } else {
      platform::WriteFile(file_, too_large);
    }
    ::testing::internal::CaptureStderr();
    Settings settings(file_, "Device");
    settings.LoadSettings({}, PlatformFlags({.platform_name = "Linux"}));
    settings.SaveSettings();
    Achievements achievements(file_);
    achievements.LoadAchievements();
    // Reaching still counts in memory when nothing can be stored, so the player is told of it. The
    // next call gives a repeated warning the chance to appear.
    EXPECT_TRUE(achievements.Reach(Achievement::ForScoreStep(1)));
    achievements.Reach(Achievement::ForScoreStep(2));
    const std::string told = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(settings.music_volume(), 0.4);
    if (is_directory) {
      EXPECT_TRUE(std::filesystem::is_directory(file_ / "kept"));
    } else {
      EXPECT_EQ(Stored(), too_large);
    }
    // Neither a draft nor a lock file may be left beside the stored one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.path()), {}), 1);
    // Once for the settings and once for the achievements.
    EXPECT_EQ(std::ranges::count(told, '\n'), 2) << told;
    EXPECT_THAT(told, HasSubstr(file_.string() + " " + reason));
  }
}

TEST_F(StoredFilesTest, AReadOnlyFileIsReadAndNotWritten) {
  namespace fs = std::filesystem;
  platform::WriteFile(file_, "SettingMusicVol0.25\n");
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read;
  // Replacing a file by renaming asks for permission on the directory, not on the file, so the
  // save has to look at the file's mode itself.
  fs::permissions(file_, read_only);
  ::testing::internal::CaptureStderr();
  Settings settings(file_, "Device");
  settings.LoadSettings({}, PlatformFlags({.platform_name = "Linux"}));
  settings.SettingCurrentPlayer = "Ann";
  settings.SaveSettings();
  const std::string told = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(settings.music_volume(), 0.25);
  EXPECT_EQ(Stored(), "SettingMusicVol0.25\n");
  EXPECT_EQ(fs::status(file_).permissions(), read_only);
  // Loading writes back as well, so there are two attempts to save but just one warning.
  EXPECT_EQ(std::ranges::count(told, '\n'), 1) << told;
  EXPECT_THAT(told, HasSubstr("read-only"));
}

TEST_F(StoredFilesTest, ASaveWritesThroughALinkAndKeepsTheTargetsPermissions) {
  namespace fs = std::filesystem;
  const Path dotfiles = directory_ / "dotfiles";
  platform::WriteFile(dotfiles / "Settings.txt", "SettingCurrentPlayerAnn\n");
  const fs::perms private_file = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(dotfiles / "Settings.txt", private_file);
  // The relative target is looked up from the directory that holds the link. A draft renamed over
  // the link itself would turn it into a plain file and leave the target old.
  fs::create_symlink("dotfiles/Settings.txt", file_);

  Settings settings(file_, "Device");
  settings.LoadSettings({}, PlatformFlags({.platform_name = "Linux"}));
  EXPECT_EQ(settings.CurrentPlayer, "Ann");
  settings.SettingCurrentPlayer = "Bob";
  settings.SaveSettings();

  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file_)));
  EXPECT_THAT(Stored(), EndsWith("SettingCurrentPlayerBob\n"));
  EXPECT_EQ(fs::status(file_).permissions(), private_file);
  // The draft has not stayed behind next to the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), {}), 1);
}

TEST_F(StoredFilesTest, TwoCopiesSavingAtOnceLoseNoAchievement) {
  constexpr int kRounds = 100;
  for (int round = 0; round < kRounds; ++round) {
    // The file is emptied for every round, as a true left from an earlier one would hide a loss.
    platform::WriteFile(file_, "");
    const Achievement score = Achievement::ForScoreStep(round % kScoreSteps.size());
    // The remainder runs through 18 lengths: round 20 gives 2, so the word is two letters longer
    // than the shortest.
    const Achievement word = Achievement::ForWordLength(kShortestWord + round % 18);
    std::latch start(2);
    const auto copy = [&](Achievement reached) {
      Achievements achievements(file_);
      achievements.LoadAchievements();
      // Both threads have loaded the empty file before either goes on, so their saves collide as
      // closely as possible and neither has seen the other's achievement.
      start.arrive_and_wait();
      achievements.Reach(reached);
      // The one that found the lock taken saves when it lets go.
      achievements.SaveBeforeExit();
    };
    std::thread first(copy, score);
    std::thread second(copy, word);
    first.join();
    second.join();
    ASSERT_THAT(Stored(), AllOf(HasSubstr(score.stored_key() + "true\n"),
                                HasSubstr(word.stored_key() + "true\n")))
        << "in round " << round;
  }
}

// Another program holds the lock, as a copy of the game does while it saves, and writes while it
// holds it.
TEST_F(StoredFilesTest, AnAchievementReachedUnderAHeldLockStallsNothingAndIsSavedOnceItIsFree) {
  // The 20-letter word is written after our copy has loaded. It survives only if our later save
  // reads the file again.
  const std::string theirs =
      "SettingAchievement1000Pointtrue\nSettingAchievement20letterwordtrue\n";
  const std::pair<const char*, std::function<void(Achievements&, HeldLock&)>> endings[] = {
      {"at the next save",
       [](Achievements& ours, HeldLock& holder) {
         holder.LetGo();
         // Saving a new achievement also saves the 100 points that were kept back.
         ours.Reach(Achievement::ForWordLength(3));
       }},
      {"on a timer",
       [](Achievements& ours, HeldLock& holder) {
         holder.LetGo();
         EXPECT_TRUE(ours.SaveHeld());
       }},
      {"at the exit",
       [](Achievements& ours, HeldLock& holder) {
         // The lock is let go from a second thread while SaveBeforeExit is already waiting, which
         // shows that it waits instead of giving up at once.
         std::thread letting_go([&] {
           std::this_thread::sleep_for(std::chrono::milliseconds(200));
           holder.LetGo();
         });
         ours.SaveBeforeExit();
         letting_go.join();
       }},
  };
  for (const auto& [ending, save] : endings) {
    platform::WriteFile(file_, "SettingAchievement1000Pointtrue\n");
    Achievements ours(file_);
    ours.LoadAchievements();
    // The lock is a separate file beside the stored one, so replacing the stored file does not
    // affect who holds it.
    HeldLock holder(file_.string() + ".lock");
    platform::WriteFile(file_, theirs);

    // Reach reports a new achievement even though it cannot save, and it must return soon, because
    // the game calls it during play.
    const auto stall = TimeOf([&] { EXPECT_TRUE(ours.Reach(Achievement::ForScoreStep(0))); });
    EXPECT_LT(stall, std::chrono::seconds(5)) << ending;
    EXPECT_FALSE(ours.SaveHeld());
    EXPECT_EQ(Stored(), theirs) << ending;
    // What could not be saved is still in memory, ready for the next attempt.
    EXPECT_THAT(ours.Format(), HasSubstr("SettingAchievement100Pointtrue\n"));

    save(ours, holder);
    EXPECT_THAT(Stored(), AllOf(HasSubstr("SettingAchievement100Pointtrue\n"),
                                HasSubstr("SettingAchievement1000Pointtrue\n"),
                                HasSubstr("SettingAchievement20letterwordtrue\n")))
        << ending;
  }
}

TEST_F(StoredFilesTest, ALockHeldPastTheExitLosesWhatItKeptBackAndSaysWhat) {
  const std::string before = "SettingAchievement1000Pointtrue\n";
  platform::WriteFile(file_, before);
  Achievements ours(file_);
  ours.LoadAchievements();
  // The lock is held until the test ends, so SaveBeforeExit has to give up after a limited wait.
  const HeldLock holder(file_.string() + ".lock");
  ::testing::internal::CaptureStderr();
  ours.Reach(Achievement::ForScoreStep(0));
  ours.Reach(Achievement::ForWordLength(3));
  // Reached again in a new game, but already in the file.
  ours.Reach(Achievement::ForScoreStep(9));
  ours.SaveHeld();
  ours.SaveBeforeExit();
  const std::string told = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(Stored(), before);
  // Several attempts meet the held lock but the first warning appears once. The count is 2 and not
  // 3, as the 1000 points are already in the file and so not lost.
  EXPECT_EQ(told, fmt::format("warning: {0}.lock is held by another program: the achievements are "
                              "saved once it lets go\nwarning: {0}: 2 achievements are lost, as "
                              "another program still holds its lock: 100 points, a 3-letter word\n",
                              file_.string()));
}

// An exclusive lock over NFS needs a descriptor open for writing. A local file system lets any
// descriptor lock, and shows how it was opened only when it is closed.
TEST(FileLockTest, TheLockIsTakenThroughADescriptorOpenForWriting) {
  const TemporaryDirectory directory;
  const Path lock = directory / "Achievements.txt.lock";
  // The file has to exist before the watch, which cannot be set on a missing path.
  platform::WriteFile(lock, "");
  // Without a waiting event a nonblocking read fails at once, so a missing event fails the test
  // instead of hanging it.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(inotify_add_watch(watch, lock.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE), 0);
  // The temporary lock is destroyed at the end of this statement, which closes its descriptor and
  // so produces the event read below.
  EXPECT_TRUE(platform::FileLock(lock, std::chrono::milliseconds(0)).held());

  inotify_event closed{};
  // An event for a watched file itself carries no name, so it is exactly the size of the
  // structure.
  ASSERT_EQ(read(watch, &closed, sizeof closed), sizeof closed);
  // Both kinds of close are watched, so a descriptor opened just for reading would show up here as
  // IN_CLOSE_NOWRITE.
  EXPECT_EQ(closed.mask, IN_CLOSE_WRITE);
  close(watch);
}

// A pipe or a socket in a file's place belongs to some other program, and a link that leads to one
// is as likely. The game must neither open it nor rename a file over it.
TEST(WriteFileTest, WhatIsLeftAloneStaysAsItWasAndIsToldWhy) {
  namespace fs = std::filesystem;
  const TemporaryDirectory directory;
  const Path pipe = directory / "pipe";
  // Opening a pipe for writing normally blocks until somebody reads it, so a save that opened it
  // could hang the game.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const Path socket_file = directory / "socket";
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{.sun_family = AF_UNIX};
  std::strncpy(address.sun_path, socket_file.c_str(), sizeof address.sun_path - 1);
  // Binding a Unix socket to a path is what creates the socket file.
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const Path unreadable = directory / "unreadable";
  const Path read_only = directory / "read-only";
  for (const Path& file : {unreadable, read_only}) platform::WriteFile(file, "rows");
  fs::permissions(unreadable, fs::perms::none);
  fs::permissions(read_only, fs::perms::owner_read);

  const std::tuple<Path, fs::file_type, std::string> cases[] = {
      {pipe, fs::file_type::fifo, "is not a regular file"},
      {socket_file, fs::file_type::socket, "is not a regular file"},
      {unreadable, fs::file_type::regular, "cannot be read or written"},
      {read_only, fs::file_type::regular, "is read-only"},
  };
  for (const auto& [target, type, reason] : cases) {
    const Path cache = directory / ("LastLeadboardBestTodayLeft.txt." + target.filename().string());
    // A relative target is enough, as the link lies in the same directory. Each case has its own
    // link name, so the links do not clash.
    fs::create_symlink(target.filename(), cache);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::WriteFile(cache, "|01 ANN"));
    // The warning names the target that the link leads to, not the link.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "warning: " + target.string() + " " + reason + ", so it is left as it is\n");
    EXPECT_EQ(platform::WhyLeftAlone(cache), reason);
    // The status is taken without following links, so it describes the target itself.
    EXPECT_EQ(fs::symlink_status(target).type(), type) << target;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(cache)));
  }
  EXPECT_EQ(platform::ReadFile(read_only), "rows");
  // Four targets and four links make 8, which leaves no room for a draft.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), {}), 8);
  close(listener);
}

// The new file is made with the permissions it keeps, so that none of a private file's contents is
// ever readable by others, not even in its draft. Shown by taking away every later change of mode.
TEST(WriteFileTest, APrivateFileIsNeverWrittenWithWiderPermissions) {
  namespace fs = std::filesystem;
  const TemporaryDirectory directory;
  const Path file = directory / "Settings.txt";
  platform::WriteFile(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

  // A system call filter cannot be lifted once set, so it is installed in a child and the parent
  // stays free to go on with other tests.
  const pid_t child = fork();
  if (child == 0) {
    // The first step compares the call number. On a match it jumps 0 steps, to the one that
    // returns EPERM; otherwise it skips that step and goes on to the next pair.
    const auto refuse = [](int call) {
      return std::array<sock_filter, 2>{
          sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1),
          sock_filter BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM)};
    };
    // Offset 0 of the data given to the filter holds the number of the system call. It has to be
    // loaded before the comparisons.
    std::vector<sock_filter> program{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, 0)};
    for (int call : {SYS_fchmod, SYS_fchmodat}) {
      for (const sock_filter& step : refuse(call)) program.push_back(step);
    }
    // This comes last, so calls that matched none of the pairs go through. The program has 1 + 2 *
    // 2 + 1 = 6 steps.
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    // The kernel accepts a filter from a process without privileges only after it has given up
    // gaining new ones.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0) {
      _exit(2);
    }
    // _exit runs no destructors or exit handlers, so the child does not delete the directory that
    // the parent still needs. Code 0 means written, 1 a failed save and 2 that no filter could be
    // set.
    _exit(platform::WriteFile(file, "new") ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no system call filters here";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(platform::ReadFile(file), "new");
  // With the mode changes refused, a file created with wider permissions would still have them
  // here.
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A byte order mark and white space around the identifier are ignored and the file is not
// rewritten. A file with 2048 extra spaces is neither used nor replaced, while one that is too
// short is replaced by a new identifier.
TEST(DeviceIdTest, AnIdentifierIsKeptAsAnEditorLeftItAndATooLargeFileIsLeftAlone) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string stored;
    bool id_kept;
    bool file_kept;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF" + id + "\r\n", true, true},
      {"\n\t " + id + " \n", true, true},
      {id + "\n" + std::string(2 << 10, ' '), false, true},
      {"0123", false, false},
  };
  for (const auto& [stored, id_kept, file_kept] : cases) {
    const TemporaryDirectory directory;
    const Path file = directory / "DeviceID.txt";
    platform::WriteFile(file, stored);
    const std::string loaded = platform::LoadOrMakeDeviceId(directory.path());
    EXPECT_EQ(loaded == id, id_kept) << loaded;
    EXPECT_EQ(platform::ReadFile(file) == stored, file_kept);
    // A second call gives the same answer if the identifier was read or a new one was stored. For
    // the file that is too large neither is true, so each call makes a different one.
    EXPECT_EQ(platform::LoadOrMakeDeviceId(directory.path()) == loaded, id_kept || !file_kept);
  }
}

// The rows are the ends of both series. The expected numbers fit a step of 10: 12 score steps from
// 1615622 give 1615742, and 17 more letters from 1615762 give 1615932.
TEST(AchievementTest, TheNetworksKnowEachByItsRegisteredIdentifier) {
  const std::tuple<Achievement, std::string, std::string> cases[] = {
      {Achievement::ForScoreStep(0), "quillomar.100Points", "1615622"},
      {Achievement::ForScoreStep(12), "quillomar.2500Points", "1615742"},
      {Achievement::ForWordLength(3), "quillomar.3LetterWord", "1615762"},
      {Achievement::ForWordLength(20), "quillomar.20LetterWord", "1615932"},
  };
  for (const auto& [achievement, game_center, openfeint] : cases) {
    EXPECT_EQ(achievement.game_center_id(), game_center);
    EXPECT_EQ(achievement.openfeint_id(), openfeint);
  }
}

}  // namespace
}  // namespace quillomar
