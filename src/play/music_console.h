#pragma once

#include <array>
#include <functional>

#include "core/music_player.h"
#include "core/sounds.h"
#include "platform/display/image.h"
#include "play/overlay_layout.h"
#include "play/volume_bands.h"

namespace quillomar {

// The pause overlay's track buttons and its two volume controls. They act on the audio channels
// at once; the volumes are stored only when the game is resumed.
class MusicConsole {
 public:
  MusicConsole(Scope& scope, Group& layer, double button_size, platform::Audio& audio,
               const Sounds& sounds, MusicPlayer& music, const Settings& settings);
  MusicConsole(const MusicConsole&) = delete;
  MusicConsole& operator=(const MusicConsole&) = delete;

  void Layout(const OverlayLayout& layout);
  void Show();
  void Hide();

 private:
  // "Louder" has a second picture for silence, and a meter to its right.
  struct VolumeRow {
    Handle<Image> louder;
    Handle<Image> silent;
    Handle<Image> softer;
    std::array<Handle<Image>, kVolumeBands.size()> meters;

    void Place(Vec2 louder_position, Vec2 softer_position) const;
    void ShowBand(int band) const;
    void ShowSilence(bool is_silent) const;
  };

  Handle<Image> AddButton(const std::string& picture, std::function<void()> tapped = {});
  VolumeRow AddVolumeRow(const char* louder, const char* silent, const char* softer,
                         void (MusicConsole::*step)(int));

  void DoPauseTrackTouch();
  void SkipTrack(bool& request, const Handle<Image>& button);
  // `direction` is 1 or -1.
  void StepMusicVolume(int direction);
  void StepEffectsVolume(int direction);
  void ShowStep(const VolumeRow& row, int direction, int band);
  void Pulse(const Handle<Image>& button, std::function<void()> done = {});

  Scope& scope_;
  Handle<Group> group_;
  double button_size_;
  platform::Audio& audio_;
  const Sounds& sounds_;
  MusicPlayer& music_;
  const Settings& settings_;

  Handle<Image> picGamePausedPreviousTrack;
  Handle<Image> picGamePausedPauseTrack;
  Handle<Image> picGamePausedPlayTrack;
  Handle<Image> picGamePausedNextTrack;
  VolumeRow music_row_;
  VolumeRow effects_row_;
};

}  // namespace quillomar
