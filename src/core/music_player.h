#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/random_table.h"
#include "core/settings.h"
#include "platform/audio/audio.h"

namespace quillomar {

inline constexpr int TotalSongs = 26;

// Which song comes next. Songs count from 1.
struct Playlist {
  int CurrentSongNumber = 1;
  // Requests, which outrank looping and shuffling and stay set until a song is next chosen.
  bool DoingCurrentTrack = false;
  bool DoingNextTrack = false;
  bool DoingPreviousTrack = false;
  // Set to the game number as a game begins, so that the number also decides the music.
  TablePosition SongRandomNumber;
  // Every run opens with song 1.
  bool OpeningSongDone = false;

  int ChooseSong(bool loop, bool shuffle, const RandomTable& table);
};

// Plays the songs, one after another, on the music channel.
class MusicPlayer {
 public:
  MusicPlayer(platform::Audio& audio, platform::Resources& resources, const PlatformFlags& flags,
              const Settings& settings, const GameState& game, const RandomTable& table);

  Playlist playlist;
  // While either is set, no song starts. Neither is stored.
  bool MusicOff = false;
  bool PausingSong = false;
  // The watcher has a call of NextSong on its way.
  bool NextSongDelayFlag = false;
  // The game screen's marquee line, in the letter code.
  std::string CurrentGameMessage;

  void NextSong();

  // Starts the next song whenever the channel falls silent, unless `hold_off` says not to.
  Task Watch(Scope& scope, std::function<bool()> hold_off);

  // Marquee lines: the track and the level, and the level alone.
  std::string SongLine() const;
  std::string LevelLine() const;

 private:
  void PlayNextSong();

  platform::Audio& audio_;
  const Settings& settings_;
  const GameState& game_;
  const RandomTable& table_;
  std::string SongFormat;
  // Artist and title. They are names, and the same in every language.
  std::vector<std::string> GameMusic;
};

}  // namespace quillomar
