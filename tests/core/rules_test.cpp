/*
 * Checks the game's small rules by running rows of inputs through a function and comparing its
 * answers with the expected ones, with many rows on either side of a limit. The tests share no
 * state. Choosing a song also changes the playlist, so those tests call one object repeatedly to
 * see what an earlier call left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/device_profiles.h"
#include "core/game_state.h"
#include "core/helpers.h"
#include "core/music_player.h"
#include "core/search_sites.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using platform::ScalingMode;

// In much of Europe the clocks go back at three in the first row's night, so a sum in local time
// could repeat an hour, yet the key must move from 02:59:59 to 03:00:00. 2028 has a leap day. Keys
// too short for a date are simply counted up.
TEST(GameKeyTest, TheNextKeyIsTheNextSecondOfTheCalendar) {
  const std::pair<const char*, const char*> cases[] = {
      {"20261025025959", "20261025030000"},
      {"20261231235959", "20270101000000"},
      {"20280228235959", "20280229000000"},
      {"1", "2"},
      {"199", "200"},
  };
  for (const auto& [key, next] : cases) EXPECT_EQ(NextGameKey(key), next) << key;
}

TEST(PlaylistTest, RequestsOutrankLoopingWhichOutranksShuffling) {
  // The flags are Current, Next, Previous, Loop and Shuffle.
  const struct {
    int song;
    std::string_view flags;
    uint16_t entry;
    int next;
  } cases[] = {
      {7, "", 1, 8},     {26, "", 1, 1},    {7, "CNPLS", 1, 7}, {26, "NPLS", 1, 1},
      {1, "PLS", 1, 26}, {7, "LS", 1, 7},   {7, "S", 1, 1},     {7, "S", 56, 1},
      {7, "S", 57, 2},   {7, "S", 968, 25}, {7, "S", 969, 26},  {7, "S", 999, 26},
  };
  for (const auto& each : cases) {
    const auto has = [&](char flag) { return each.flags.find(flag) != std::string_view::npos; };
    Playlist playlist{each.song, has('C'), has('N'), has('P'), TablePosition(), true};
    // The expected shuffles fit the entry divided by 38 and rounded, but at least 1: 57 is 1.5 and
    // gives 2, 968 gives 25, and 969 is 25.5 and gives 26.
    const RandomTable table({each.entry});
    EXPECT_EQ(playlist.ChooseSong(has('L'), has('S'), table), each.next)
        << each.song << each.flags << each.entry;
    // Looping repeats the current song, so the first call must have stored its choice and cleared
    // the requests. After 26 with NPLS, a leftover Next would give 2 instead of 1.
    EXPECT_EQ(playlist.ChooseSong(true, false, table), each.next) << "a request counted twice";
  }
}

TEST(PlaylistTest, ARunOpensWithSong1AndTheShuffleGoesRoundTheTable) {
  const RandomTable table({380, 760, 190});
  Playlist playlist;
  playlist.CurrentSongNumber = 7;
  EXPECT_EQ(playlist.ChooseSong(false, true, table), 1);
  // The third entry, 190, gives 5, so the opening choice has already moved the position along.
  EXPECT_EQ(playlist.ChooseSong(false, true, table), 5);
  // After position 99999 comes the first entry again, 380, which gives 10.
  playlist.SongRandomNumber = TablePosition(99999);
  EXPECT_EQ(playlist.ChooseSong(false, true, table), 10);
}

TEST(RandomTableTest, AFreshlyMadeTableCanBeShipped) {
  const TemporaryDirectory documents;
  platform::Random random(1);
  // A failure has to stop the test here, because file_size throws when the file is missing.
  ASSERT_TRUE(MakeRandomNumberFile(documents.path(), random));
  EXPECT_EQ(std::filesystem::file_size(documents / "Random.txt"), 4 * 99999);
  EXPECT_NO_THROW(LoadRandomNumberFile(documents / "Random.txt"));
}

// An iPad model that reports Android gets 30 frames, unlike the iPads told apart by architecture.
// Pixel height counts for the iPhone, where 961 already picks the taller content, but not for the
// iPod.
TEST(DeviceProfileTest, TheFirstRuleThatFitsChoosesTheProfile) {
  const struct {
    platform::DeviceInfo device;
    std::optional<Vec2> content;
    ScalingMode scaling;
    int frame_rate;
  } cases[] = {
      {{"Kindle Fire", "Android"}, Vec2{640, 960}, ScalingMode::kStretch, 60},
      {{"OUYA Console", "Android"}, Vec2{720, 1280}, ScalingMode::kLetterbox, 60},
      {{"iPad", "Android"}, Vec2{640, 960}, ScalingMode::kStretch, 30},
      {{.model = "iPad", .architecture = "iPad2,1"}, std::nullopt, ScalingMode::kNone, 60},
      {{.model = "iPad", .architecture = "iPad3,4"}, Vec2{768, 1024}, ScalingMode::kStretch, 60},
      {{.model = "iPhone", .pixel_height = 961}, Vec2{640, 1136}, ScalingMode::kEvenFill, 60},
      {{.model = "iPhone", .pixel_height = 960}, Vec2{640, 960}, ScalingMode::kEvenFill, 60},
      {{.model = "iPod", .pixel_height = 1136}, Vec2{640, 960}, ScalingMode::kEvenFill, 60},
  };
  for (const auto& [device, content, scaling, frame_rate] : cases) {
    SCOPED_TRACE(device.model);
    const platform::DisplayProfile profile = ChooseProfile(device);
    EXPECT_EQ(profile.content_size, content);
    EXPECT_EQ(profile.scaling, scaling);
    EXPECT_EQ(profile.frame_rate, frame_rate);
  }
}

TEST(DeviceProfileTest, TheShorterSideChoosesTheSizeClass) {
  for (const auto& [side, btnSize] :
       {std::pair{320.0, 64}, {321, 90}, {539, 90}, {540, 108}, {600, 128}}) {
    EXPECT_EQ(Screen({side, 1000}).btnSize, btnSize) << side;
    EXPECT_EQ(Screen({1000, side}).btnSize, btnSize) << side;
  }
}

TEST(HelpersTest, TimesAreMinutesAndTwoDigitSeconds) {
  EXPECT_EQ(Sec2Min(5), "0:05");
  // There are no hours: 3725 seconds are 62 minutes and 5 seconds.
  EXPECT_EQ(Sec2Min(3725), "62:05");
  EXPECT_EQ(MinutesAndSeconds(60), "1M 00S");
}

TEST(SearchSitesTest, AWordIsLookedUpInItsOwnSpellingAndOnlyTheFirstSiteFollowsTheLanguage) {
  using enum Language;
  const std::tuple<Language, int, std::string, std::string> cases[] = {
      {kEnglish, 1, "cat", "http://www.wordnik.com/words/cat"},
      {kFrench, 1, "été", "https://fr.wikipedia.org/wiki/%C3%A9t%C3%A9"},
      {kGerman, 5, "Straße", "http://en.wiktionary.org/wiki/stra%C3%9Fe"},
      {kItalian, 1, "città", "https://it.wikipedia.org/wiki/citta"},
      {kTurkish, 1, "BİLGİSAYARI", "https://tr.wikipedia.org/wiki/bilgisayar%C4%B1"},
  };
  for (const auto& [language, site, word, address] : cases) {
    EXPECT_EQ(SearchSites({}, language).AddressOf(site, ToLetterCode(language, word)), address);
  }
}

}  // namespace
}  // namespace quillomar
