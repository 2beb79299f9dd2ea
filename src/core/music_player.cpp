/*
 * Chooses songs and keeps the music channel supplied. Each frame the watcher tests the channel and
 * the stop flags; on silence it schedules NextSong, which has the playlist pick a number, rebuilds
 * the marquee text and starts the stream. The playlist's current number ties these steps together,
 * since it names the file and selects the title.
 */
#include "core/music_player.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "core/phrases.h"
#include "core/sounds.h"

namespace quillomar {
namespace {

// Scales a table entry to a song: 969 to 999 round to 26, while 1 to 18 round to 0 and are clamped
// to 1.
constexpr double kEntriesPerSong = 38;
constexpr double kGapMs = 20;

}  // namespace

int Playlist::ChooseSong(bool loop, bool shuffle, const RandomTable& table) {
  int song = CurrentSongNumber;
  if (DoingCurrentTrack) {
    // The same song again.
  } else if (DoingNextTrack || DoingPreviousTrack) {
    song += DoingNextTrack ? 1 : -1;
  } else if (shuffle && !loop) {
    const int entry = table[SongRandomNumber.Advance()];
    song = std::clamp(static_cast<int>(std::lround(entry / kEntriesPerSong)), 1, TotalSongs);
  } else if (!loop) {
    ++song;
  }
  DoingCurrentTrack = DoingNextTrack = DoingPreviousTrack = false;
  // Wraps at both ends: 27 gives 52 % 26 + 1 = 1, and 0 gives 25 % 26 + 1 = 26.
  CurrentSongNumber = OpeningSongDone ? (song + TotalSongs - 1) % TotalSongs + 1 : 1;
  OpeningSongDone = true;
  return CurrentSongNumber;
}

MusicPlayer::MusicPlayer(platform::Audio& audio, platform::Resources& resources,
                         const PlatformFlags& flags, const Settings& settings,
                         const GameState& game, const RandomTable& table)
    : audio_(audio),
      settings_(settings),
      game_(game),
      table_(table),
      SongFormat(flags.isApple ? ".aac" : ".ogg") {
  platform::ForEachLine(platform::ReadFile(resources.Find("Songs.txt")).value_or(""),
                        [this](std::string_view title) { GameMusic.emplace_back(title); });
  // Pads or cuts the list to one title a song, so that SongLine can index it even when the file is
  // missing.
  GameMusic.resize(TotalSongs);
}

void MusicPlayer::NextSong() {
  // Cleared even if no song may start now; otherwise Watch would never schedule another.
  NextSongDelayFlag = false;
  if (!MusicOff && !PausingSong) PlayNextSong();
}

void MusicPlayer::PlayNextSong() {
  const int song = playlist.ChooseSong(settings_.LoopSongs, settings_.ShuffleSongs, table_);
  // Has to follow ChooseSong, whose new number SongLine reads.
  CurrentGameMessage = SongLine();
  audio_.PlayStream(fmt::format("music{}{}", song, SongFormat));
}

Task MusicPlayer::Watch(Scope& scope, std::function<bool()> hold_off) {
  return scope.EachFrame([this, &scope, hold_off = std::move(hold_off)] {
    if (audio_.IsPlaying(channel::kMusic) || NextSongDelayFlag || MusicOff || PausingSong ||
        settings_.music_volume() <= 0 || hold_off()) {
      return;
    }
    // Raised before the delay, so that the frames in between don't schedule a second song.
    NextSongDelayFlag = true;
    scope.After(kGapMs, [this] { NextSong(); });
  });
}

std::string MusicPlayer::SongLine() const {
  const Language language = settings_.CurrentGameLanguage;
  const int song = playlist.CurrentSongNumber;
  return fmt::format("{} {}    {}{:10}{}{:10}", Say(Phrase::kTrack, language), song,
                     ToLetterCode(language, GameMusic[song - 1]), "", LevelLine(), "");
}

std::string MusicPlayer::LevelLine() const {
  return fmt::format("{}  {}", Say(Phrase::kLevel, settings_.CurrentGameLanguage), game_.level);
}

}  // namespace quillomar
