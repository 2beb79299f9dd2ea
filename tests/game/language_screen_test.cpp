/*
 * Tests the choice of a language and the download of its pack, for which a local server stands in
 * where the replies matter. A test opens the screen on French, taps a button that starts the
 * download, and then checks the alerts, the scene and the files in the documents folder. Handlers
 * answer while the test goes on, so they share atomics with it, and a handler waiting on one holds
 * its reply back until the test has looked at the game in between. Such a flag has to be set
 * before Settle is called. FrenchZ.txt is the marker of a whole pack, which is why failed
 * downloads are checked for its absence.
 */
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

#include "dictionary/pack_files.h"
#include "game/game_test.h"
#include "support/loopback_server.h"
#include "support/process.h"
#include "support/wait_until.h"

namespace quillomar {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using Reply = LoopbackServer::Reply;
using Request = LoopbackServer::Request;

constexpr char kOffline[] = "No Internet connection";
constexpr char kIncomplete[] = "French Language pack is not complete!";

// A file of a pack as the game's own service serves it.
std::string Shipped(const std::string& name) {
  return platform::ReadFile(QUILLOMAR_BUILD_DIR "/packs/quillomar/" + name).value();
}

constexpr char kDriver[] = QUILLOMAR_BUILD_DIR "/quillomar-drive";

// A copy of the game in a process of its own, worked through the driver's commands.
class Copy {
 public:
  Copy(const Path& home, const std::string& packs)
      : process_({kDriver, "--home", home.string(), "--pack-base-address", packs}, true) {}

  // Nothing once the copy has ended.
  nlohmann::json Do(const std::string& command) {
    // Reads on until a line that starts with a brace, which is the answer. Lines before it are
    // kept for told(), so what is written after the last answer is not collected. The null value
    // returned at the end of the process is no object, which callers can test for.
    if (!process_.Send(command)) return nullptr;
    while (true) {
      const std::string line = process_.ReadLine();
      if (line.empty()) return nullptr;
      if (line.starts_with('{')) return nlohmann::json::parse(line);
      told_ += line + '\n';
    }
  }

  // Whatever it wrote to standard error.
  const std::string& told() const { return told_; }

 private:
  Process process_;
  std::string told_;
};

Reply GoodFile(const Request& request) {
  // One of the word lists is empty, so a good pack includes a file without any words.
  if (request.path.ends_with("W.txt")) return Reply::Ok("");
  if (request.path.ends_with(".txt")) return Reply::Ok("MOT\nbTb\n");
  return Reply::Ok(platform::ReadFile(QUILLOMAR_BUILD_DIR "/resources/Snd_clock.wav").value());
}

class LanguageScreenTest : public GameTest {
 protected:
  // A finger moving left steps forwards.
  void SwipeBy(int steps) {
    Vec2 finger{320, 700};
    game().Press(finger);
    // Two moves of 33 make one step, so SwipeBy(1) ends at 254 and SwipeBy(3), with six moves, at
    // 122, still on the screen.
    for (int step = 0; step < 2 * std::abs(steps); ++step) {
      finger.x += steps > 0 ? -33 : 33;
      game().Move(finger);
    }
    game().Release();
  }

  void OpenOnFrench(const std::string& server, const std::vector<std::string>& options = {}) {
    std::vector<std::string> all{"--pack-base-address", server};
    all.insert(all.end(), options.begin(), options.end());
    Launch(all);
    game().GoTo("languagescreen");
    // The carousel opens on English in a home where no other language was chosen, and French is
    // one step on.
    SwipeBy(1);
  }

  std::vector<std::string> Files(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(documents())) {
      const std::string name = entry.path().filename();
      // The prefix alone decides, so drafts and unfinished downloads are listed too. The order is
      // whatever the folder gives, so callers check counts or single names.
      if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
  }

  // Whole, and nothing else of the language.
  void ExpectTheShippedPack(const std::string& language) {
    // The right number of files, each equal to the shipped file of its name, leaves no room for a
    // missing or an extra one.
    ASSERT_THAT(Files(language), SizeIs(kPackSize));
    for (const std::string& name : Files(language)) {
      EXPECT_EQ(platform::ReadFile(documents() / name), Shipped(name)) << name;
    }
  }

  // The files of a download that are not under their final names.
  std::vector<std::string> Leftovers() {
    std::vector<std::string> names = Files("French");
    std::erase_if(names, [](const std::string& name) {
      return name.ends_with(".txt") || name.ends_with(".wav");
    });
    return names;
  }

  std::vector<std::string> Alerts() {
    std::vector<std::string> messages;
    for (const platform::Alert& alert : Look().alerts) messages.push_back(alert.message);
    return messages;
  }

  bool WaitInRealTime(const std::function<bool()>& happened) {
    return WaitUntil([&] {
      // No frames are run here, so each try calls Deliver itself to hand the game the answers that
      // have come in.
      game().engine().http.Deliver();
      return happened();
    });
  }
};

TEST_F(LanguageScreenTest, TheCarouselGoesRoundAndTheBackKeySavesNothing) {
  Launch();
  game().GoTo("languagescreen");
  SwipeBy(-1);
  EXPECT_NE(Look().FindText("Türkiye"), nullptr);
  // One step back from the first flag goes round to the seventh, with the sixth on its left and
  // the first on its right.
  EXPECT_EQ(Look().FindImage("flags6.png")->centre.x, 64);
  EXPECT_EQ(Look().FindImage("flags7.png")->centre.x, 320);
  EXPECT_EQ(Look().FindImage("flags1.png")->centre.x, 576);
  // Three steps from the seventh flag pass the first and second and stop at the third. The back
  // key leaves the language at English, yet the screen opens on Deutsch again: the carousel's
  // place is kept apart from the setting.
  SwipeBy(3);
  game().Key("back");
  WaitForScene("mainmenu");
  EXPECT_EQ(shared().language(), Language::kEnglish);
  game().GoTo("languagescreen");
  EXPECT_NE(Look().FindText("Deutsch"), nullptr);
}

TEST_F(LanguageScreenTest, AFreshMachineInstallsAPackFromItsOwnServiceAndGoesOnToPlay) {
  // Launched without an address for the packs, so the game has to find its own service.
  Launch();
  game().GoTo("languagescreen");
  SwipeBy(-1);
  game().Tap("flags7.png");
  game().Settle();
  WaitForScene("loading");
  ExpectTheShippedPack("Turkish");
  EXPECT_THAT(platform::ReadFile(documents() / "Settings.txt").value(),
              HasSubstr("CurrentGameLanguageTurkish\n"));
}

TEST_F(LanguageScreenTest, ADownloadLocksTheScreenAndGoesOnWhenTheScreenIsLeft) {
  std::atomic<bool> released = false;
  const LoopbackServer server([&](const Request& request) {
    if (request.path != "/quillomar/FrenchA.txt") WaitUntil([&] { return released.load(); });
    return GoodFile(request);
  });
  OpenOnFrench(server.address());
  game().Tap("play.png");
  // One file of 34 is 2.9 per cent, shown as 02%. Seeing it proves that the first file has been
  // counted while the others are still held.
  EXPECT_TRUE(WaitInRealTime([&] { return Look().FindText("02%") != nullptr; }));
  // Neither the swipe nor the tap may have any effect while the download runs, so the screen has
  // to stay on French.
  SwipeBy(1);
  game().Tap("flags2.png");
  EXPECT_NE(Look().FindText("French"), nullptr);
  EXPECT_FALSE(Shows("play.png") || Shows("btnHome.png"));

  game().Key("back");
  WaitForScene("mainmenu");
  released = true;
  game().Settle();
  game().Wait(500);
  // The end of the download neither pulls the player out of the main menu nor changes the
  // language; that takes the button tapped below.
  EXPECT_EQ(scene(), "mainmenu");
  EXPECT_EQ(shared().language(), Language::kEnglish);

  game().GoTo("languagescreen");
  game().Tap("btnHome.png");
  WaitForScene("mainmenu");
  EXPECT_EQ(shared().language(), Language::kFrench);
  // One request for each file of the pack: tapping the button after the download has finished
  // fetches nothing again.
  EXPECT_THAT(server.requests(), SizeIs(34));
}

TEST_F(LanguageScreenTest, AnErrorThatComesDuringAGameHoldsItUntilAnswered) {
  std::atomic<bool> released = false;
  const LoopbackServer server([&](const Request& request) {
    if (request.path == "/quillomar/FrenchA.txt") return GoodFile(request);
    WaitUntil([&] { return released.load(); });
    // Sent for 33 files at once, which must still make only one alert.
    return Reply::Cut("MOT");
  });
  OpenOnFrench(server.address());
  game().Tap("play.png");
  EXPECT_TRUE(WaitInRealTime([&] { return Look().FindText("02%") != nullptr; }));
  game().Key("back");
  WaitForScene("mainmenu");
  StartGame("2107");
  game().Wait(6000);

  released = true;
  game().Settle();
  EXPECT_THAT(Alerts(), ElementsAre(kOffline));
  // Nothing may move for 8 seconds while the alert stands. The change after the answer shows that
  // the game was held and had not come to its end.
  const std::string held = PlayAsSeen();
  game().Wait(8000);
  EXPECT_EQ(PlayAsSeen(), held);
  game().Answer("OK");
  game().Wait(2000);
  EXPECT_NE(PlayAsSeen(), held);
}

TEST_F(LanguageScreenTest, ABadAnswerInstallsNothingAndBringsTheButtonsBackWithOneAlert) {
  // It claims nearly three gigabytes of samples.
  std::string boastful_voice = GoodFile({}).body;
  // The four bytes after "data" and its own four letters' place are the length of the samples,
  // lowest byte first: 02 01 44 ac reads as 2,890,137,858.
  boastful_voice.replace(boastful_voice.find("data") + 4, 4, "\x02\x01\x44\xac");
  // Each case gives the end of the paths that get the reply, the reply, and the alert expected. An
  // answer broken off counts as a lost connection, while one that came in full but holds the wrong
  // thing makes the pack incomplete.
  const std::tuple<std::string, Reply, std::string> cases[] = {
      {"M.txt", Reply::Status(404, "MISSING\n"), kIncomplete},
      {"A.txt", Reply::Ok("<!DOCTYPE html>\n"), kIncomplete},
      {"Z.txt", Reply::Ok("MOT\nMOT\r\n"), kIncomplete},
      {"go.wav", Reply::Ok("RIFF, but no sound"), kIncomplete},
      {"two.wav", Reply::Ok(boastful_voice), kIncomplete},
      {"A.txt", Reply::Cut("MOT\nMOT\n"), kOffline},
      {"K.txt", Reply::Cut("MOT\nMOT\n").With(Reply::Framing::kClose), kOffline},
      {"K.txt", Reply::Cut("MOT\nMOT\n").With(Reply::Framing::kChunked), kOffline},
      // What a server that states too short a length sends.
      {"K.txt", Reply::Ok("MOT\nMO"), kIncomplete},
      {".wav", Reply::Cut("RIFF"), kOffline},
      {"Q.txt", Reply::Endless(), kOffline},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(get<0>(each));
    const LoopbackServer server([&](const Request& request) {
      return request.path.ends_with(get<0>(each)) ? get<1>(each) : GoodFile(request);
    });
    // What an earlier attempt left behind is no substitute.
    platform::WriteFile(documents() / "FrenchM.txta", "MOT\n");
    OpenOnFrench(server.address());
    game().Tap("play.png");
    game().Settle();
    EXPECT_THAT(Alerts(), ElementsAre(get<2>(each)));
    // The marker must not appear after a failure, or the files there would pass for a whole pack.
    EXPECT_THAT(Files("French"), Not(Contains("FrenchZ.txt")));
    EXPECT_THAT(Leftovers(), IsEmpty());
    EXPECT_TRUE(Shows("play.png") && Shows("btnHome.png") && !Shows("btnDownloading.png"));
  }
}

TEST_F(LanguageScreenTest, AServerThatDripsIsGivenUpAsALostConnectionAndLeavesNoFile) {
  const LoopbackServer server([](const Request& request) {
    return request.path.ends_with("K.txt") ? Reply::Drip(std::string(100, 'A')) : GoodFile(request);
  });
  OpenOnFrench(server.address(), {"--stall-time", "1"});
  game().Tap("play.png");
  game().Settle();
  EXPECT_THAT(Alerts(), ElementsAre(kOffline));
  EXPECT_TRUE(Shows("play.png") && Shows("btnHome.png") && !Shows("btnDownloading.png"));
  // The other files came whole, yet none may stay under its final name when one of the pack is
  // lost.
  EXPECT_THAT(Files("French"), IsEmpty());
}

// The first file comes, and the host holds every other. The rest of a try that has failed would
// otherwise keep the host's places and queue, and the next try would wait behind all of it.
TEST_F(LanguageScreenTest, ATryThatFailsGivesUpItsOtherFilesSoThatTheNextStartsAtOnce) {
  const LoopbackServer server([](const Request& request) {
    return request.path.ends_with("A.txt") ? GoodFile(request) : Reply::Hang();
  });
  // The paths in the order in which the server got them, which is what the count further down
  // relies on.
  const auto asked_for = [&server] {
    std::vector<std::string> files;
    for (const Request& request : server.requests()) files.push_back(request.path);
    return files;
  };
  OpenOnFrench(server.address(), {"--stall-time", "1"});
  game().Tap("play.png");
  // The stall is measured in real time, so the test waits for the alert instead of running frames.
  ASSERT_TRUE(WaitInRealTime([&] { return !Alerts().empty(); }));
  game().Answer("OK");
  game().Tap("play.png");
  ASSERT_TRUE(WaitInRealTime(
      [&] { return std::ranges::count(asked_for(), "/quillomar/FrenchA.txt") == 2; }));

  // Those under way when the first stalled, and at most as many that took their places before the
  // game gave them up.
  const std::vector<std::string> files = asked_for();
  // Counts the requests between the first file's two appearances. For A, B, C, A the second A is
  // at index 3, and taking 1 off for the first A leaves 2.
  const auto held_before_the_retry =
      std::find(files.begin() + 1, files.end(), files.front()) - files.begin() - 1;
  EXPECT_LE(held_before_the_retry, 2 * platform::HttpLimits{}.connections_per_host)
      << testing::PrintToString(files);
  // The first alert was answered, so this one belongs to the second try, which stalls in the same
  // way.
  EXPECT_TRUE(WaitInRealTime([&] { return Alerts().size() == 1; }));
  EXPECT_THAT(Alerts(), ElementsAre(kOffline));
}

TEST_F(LanguageScreenTest, WithNoNetworkNoFileIsWritten) {
  OpenOnFrench(LoopbackServer::DeadAddress());
  // The home button starts the download as the play button does when the chosen pack is not there.
  game().Tap("btnHome.png");
  game().Settle();
  EXPECT_THAT(Alerts(), ElementsAre(kOffline));
  EXPECT_THAT(Files("French"), IsEmpty());
}

TEST_F(LanguageScreenTest, AFileThatCannotBeRenamedLeavesThePackIncomplete) {
  const LoopbackServer server(GoodFile);
  // Writing a file below this name makes a folder of it, and a folder with something in it cannot
  // be replaced by renaming a file onto it.
  platform::WriteFile(documents() / "French_Snd_levelfinish.wav/in the way", "");
  OpenOnFrench(server.address());
  game().Tap("play.png");
  game().Settle();
  EXPECT_THAT(Alerts(), ElementsAre(kIncomplete));
  EXPECT_THAT(Files("French"), Not(Contains("FrenchZ.txt")));
}

TEST_F(LanguageScreenTest, ThreeCopiesThatDownloadOnePackAtOnceAllPlayIt) {
  constexpr size_t kCopies = 3;
  // A home that has been played in, so that the copies start up as they do on most days.
  Launch();
  Quit();
  // Every copy has asked for as much of the pack as it asks for at once before the rest of it
  // comes to any, so that they all receive and install it at the same time.
  const size_t at_once = 1 + platform::HttpLimits{}.connections_per_host;
  std::atomic<size_t> asked = 0;
  const LoopbackServer server([&](const Request& request) {
    ++asked;
    if (!request.path.ends_with("A.txt")) WaitUntil([&] { return asked >= kCopies * at_once; });
    return Reply::Ok(Shipped(request.path.substr(request.path.rfind('/') + 1)));
  });

  // Once the marker is there, the whole pack is, and stays so.
  std::atomic<bool> playing = false;
  std::atomic<int> seen_half_installed = 0;
  // Looks about every millisecond until the players are done. Once the marker has been seen,
  // marked stays true, so a file that goes missing later is counted too, the marker included.
  std::thread watcher([&] {
    const auto there = [this](size_t index) {
      return platform::FileExists(documents() / PackFileName(Language::kFrench, index));
    };
    for (bool marked = false; !playing;) {
      marked = marked || there(kMarkerFile);
      for (size_t index = 0; marked && index < kPackSize; ++index) {
        if (!there(index)) ++seen_half_installed;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });

  std::vector<std::unique_ptr<Copy>> copies;
  copies.reserve(kCopies);
  for (size_t i = 0; i < kCopies; ++i) {
    // All the copies are started before any is given a command, so that their downloads overlap.
    copies.push_back(std::make_unique<Copy>(home_.path(), server.address()));
  }
  std::vector<nlohmann::json> ends(kCopies);
  std::vector<std::thread> players;
  players.reserve(kCopies);
  for (size_t i = 0; i < kCopies; ++i) {
    // Each thread gets its own copy and its own slot in ends. Both vectors have their full size by
    // now, so the references stay valid.
    players.emplace_back([&copy = *copies[i], &end = ends[i]] {
      // The same finger movement as SwipeBy(1), written out as commands.
      for (const char* command : {"goto languagescreen", "press 320 700", "move 287 700",
                                  "move 254 700", "release", "tap play.png"}) {
        copy.Do(command);
      }
      // Once its pack is in, the copy goes on to play by itself.
      for (int step = 0; step < 200; ++step) {
        // Ends when the copy has died or is playing. The 200 rounds are a limit, so a copy that
        // gets stuck fails the checks below and does not hang the test.
        end = copy.Do("dump");
        if (!end.is_object() || end["scene"] == "play") break;
        copy.Do("settle");
        copy.Do("wait 500");
      }
    });
  }
  for (std::thread& player : players) player.join();
  // Tells the watcher to stop, and comes only after the players have been joined, so that the
  // whole installation is watched.
  playing = true;
  watcher.join();

  for (size_t i = 0; i < kCopies; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ends[i]["scene"], "play");
    EXPECT_THAT(ends[i]["alerts"], IsEmpty());
    EXPECT_THAT(copies[i]->told(), Not(HasSubstr("could not be read")));
  }
  EXPECT_EQ(seen_half_installed, 0);
  EXPECT_THAT(Leftovers(), IsEmpty());
  ExpectTheShippedPack("French");
}

TEST_F(LanguageScreenTest, APackThatAnotherCopyInstalledMeanwhileIsTakenAsItIs) {
  std::atomic<bool> released = false;
  const LoopbackServer server([&](const Request& request) {
    if (request.path.ends_with("A.txt")) return GoodFile(request);
    WaitUntil([&] { return released.load(); });
    // This copy's own attempt falls short.
    return request.path.ends_with("M.txt") ? Reply::Ok("<html>\n") : GoodFile(request);
  });
  OpenOnFrench(server.address());
  game().Tap("play.png");
  EXPECT_TRUE(WaitInRealTime([&] { return Look().FindText("02%") != nullptr; }));
  // As another copy installs it, with the Z file last.
  const auto install = [this](size_t index) {
    // Real files of the shipped pack, which differ from the server's replies, so the final check
    // shows whose files were kept.
    const std::string name = PackFileName(Language::kFrench, index);
    platform::WriteFile(documents() / name, Shipped(name));
  };
  for (size_t index = 0; index < kPackSize; ++index) {
    // The marker is left out here and installed last, since its presence says that the rest is
    // there.
    if (index != kMarkerFile) install(index);
  }
  install(kMarkerFile);

  // Only now does this copy get its other files, one of them bad. With a whole pack already in
  // place that must bring no alert, and the game goes on to play.
  released = true;
  game().Settle();
  WaitForScene("play");
  EXPECT_THAT(Alerts(), IsEmpty());
  EXPECT_THAT(Leftovers(), IsEmpty());
  ExpectTheShippedPack("French");
}

TEST_F(LanguageScreenTest, ALateAnswerToAnEarlierAttemptNeitherCountsNorReplacesAFile) {
  // The first attempt fails on C, and gets its B when the second has all its files but C.
  std::atomic<int> asked_for_b = 0;
  std::atomic<int> asked_for_c = 0;
  std::atomic<int> released = 0;
  const LoopbackServer server([&](const Request& request) {
    // The path is tested first, so only requests for B are counted, and only the first of them
    // gets the stale words.
    if (request.path.ends_with("B.txt") && ++asked_for_b == 1) {
      WaitUntil([&] { return released >= 1; });
      return Reply::Ok("STALE\n");
    }
    if (request.path.ends_with("C.txt")) {
      // The first request for C is cut off and fails the first attempt; the second is held until
      // released reaches 2, which keeps the second attempt from finishing too early.
      if (++asked_for_c == 1) return Reply::Cut("MOT\n");
      WaitUntil([&] { return released >= 2; });
    }
    return GoodFile(request);
  });
  OpenOnFrench(server.address());
  game().Tap("btnHome.png");
  // Waits for B as well as for the alert, so that the first attempt's request for it is sure to be
  // held by the server before the second begins.
  EXPECT_TRUE(WaitInRealTime([&] { return !Alerts().empty() && asked_for_b == 1; }));
  game().Answer("OK");
  game().Tap("btnHome.png");
  // 33 files of 34 are 97.06 per cent: the second attempt has everything but C, its own B
  // included.
  EXPECT_TRUE(WaitInRealTime([&] { return Look().FindText("97%") != nullptr; }));
  released = 1;
  EXPECT_TRUE(WaitInRealTime([&] { return game().engine().http.outstanding() == 1; }));
  // Had the late B been counted as a file of this attempt, the figure would have moved on.
  EXPECT_NE(Look().FindText("97%"), nullptr);
  released = 2;
  game().Settle();
  WaitForScene("mainmenu");
  EXPECT_THAT(Files("French"), SizeIs(34));
  // The second attempt's words, and not the stale ones that arrived after them.
  EXPECT_EQ(platform::ReadFile(documents() / "FrenchB.txt"), "MOT\nbTb\n");
}

}  // namespace
}  // namespace quillomar
