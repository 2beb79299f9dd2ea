/*
 * Lets the player change track, pause the music and set two volumes. A tap changes the player or
 * the audio first, then the tapped button pulses, and a volume step is drawn from the volume read
 * back. Both volume rows are built and drawn by the same code and differ in their pictures and the
 * step method they are given. Showing the console reads the state afresh, so changes made while it
 * was hidden are picked up.
 */
#include "play/music_console.h"

#include <fmt/core.h>

#include "core/phrases.h"
#include "platform/display/tween.h"

namespace quillomar {

void MusicConsole::VolumeRow::Place(Vec2 louder_position, Vec2 softer_position) const {
  // The two pictures share a place because one stands in for the other.
  louder->position = silent->position = louder_position;
  softer->position = softer_position;
  for (const auto& meter : meters) meter->position = louder_position + Vec2{louder->width(), 0};
}

void MusicConsole::VolumeRow::ShowBand(int band) const {
  // Band 0 hides every meter, and band 2 shows only meters[1].
  for (int i = 0; i < std::ssize(meters); ++i) meters[i]->Show(i + 1 == band);
}

void MusicConsole::VolumeRow::ShowSilence(bool is_silent) const {
  louder->Show(!is_silent);
  silent->Show(is_silent);
}

MusicConsole::MusicConsole(Scope& scope, Group& layer, double button_size, platform::Audio& audio,
                           const Sounds& sounds, MusicPlayer& music, const Settings& settings)
    : scope_(scope),
      group_(layer.Add<Group>()),
      button_size_(button_size),
      audio_(audio),
      sounds_(sounds),
      music_(music),
      settings_(settings) {
  picGamePausedPreviousTrack = AddButton("btnPreviousTrack.png", [this] {
    // The button is read through this at the tap, as its handle is not yet assigned when the
    // lambda is made.
    SkipTrack(music_.playlist.DoingPreviousTrack, picGamePausedPreviousTrack);
  });
  picGamePausedPauseTrack = AddButton("btnPauseTrack.png", [this] { DoPauseTrackTouch(); });
  picGamePausedPlayTrack = AddButton("btnPlayTrack.png", [this] { DoPauseTrackTouch(); });
  picGamePausedNextTrack = AddButton("btnNextTrack.png", [this] {
    SkipTrack(music_.playlist.DoingNextTrack, picGamePausedNextTrack);
  });
  music_row_ = AddVolumeRow("btnMusic.png", "btnNoMusic.png", "btnMusicDown.png",
                            &MusicConsole::StepMusicVolume);
  effects_row_ = AddVolumeRow("btnVolume.png", "btnNoSound.png", "btnVolumeDown.png",
                              &MusicConsole::StepEffectsVolume);
  Hide();
}

Handle<Image> MusicConsole::AddButton(const std::string& picture, std::function<void()> tapped) {
  const auto button = group_->Add<Image>(picture, button_size_);
  // Meters come without an action and so get no listener.
  if (tapped) scope_.Listen(button->tapped, std::move(tapped));
  return button;
}

MusicConsole::VolumeRow MusicConsole::AddVolumeRow(const char* louder, const char* silent,
                                                   const char* softer,
                                                   void (MusicConsole::*step)(int)) {
  // The silent picture takes the same upward step, so a tap on it raises the volume again.
  const auto up = [this, step] { (this->*step)(1); };
  VolumeRow row{AddButton(louder, up), AddButton(silent, up),
                AddButton(softer, [this, step] { (this->*step)(-1); })};
  for (size_t i = 0; i < row.meters.size(); ++i) {
    row.meters[i] = AddButton(fmt::format("btnVol{}.png", i + 1));
  }
  return row;
}

void MusicConsole::Layout(const OverlayLayout& layout) {
  picGamePausedPreviousTrack->position = layout.previous_track;
  picGamePausedPauseTrack->position = picGamePausedPlayTrack->position = layout.pause_track;
  picGamePausedNextTrack->position = layout.next_track;
  music_row_.Place(layout.music_up, layout.music_down);
  effects_row_.Place(layout.effects_up, layout.effects_down);
}

void MusicConsole::Show() {
  group_->Show();
  picGamePausedPauseTrack->Show(!music_.PausingSong);
  picGamePausedPlayTrack->Show(music_.PausingSong);
  // The silent picture follows the settings, while the meter follows the channel's present volume.
  music_row_.ShowSilence(settings_.music_volume() == 0);
  music_row_.ShowBand(VolumeBand(audio_.Volume(channel::kMusic)));
  effects_row_.ShowSilence(settings_.effects_volume() == 0);
  effects_row_.ShowBand(VolumeBand(audio_.Volume(channel::kScreen)));
}

void MusicConsole::Hide() { group_->Hide(); }

void MusicConsole::DoPauseTrackTouch() {
  music_.PausingSong = !music_.PausingSong;
  if (music_.PausingSong) {
    audio_.Pause(channel::kMusic);
    music_.CurrentGameMessage = Say(Phrase::kPaused, settings_.CurrentGameLanguage);
  } else {
    audio_.Resume(channel::kMusic);
    music_.CurrentGameMessage = music_.SongLine();
  }
  // The pulse is on the button for the action just taken, and the pair is swapped when it ends.
  // PausingSong is read at that moment, so after a second tap during the pulse the last one to end
  // still leaves the right button showing.
  Pulse(music_.PausingSong ? picGamePausedPauseTrack : picGamePausedPlayTrack, [this] {
    picGamePausedPauseTrack->Show(!music_.PausingSong);
    picGamePausedPlayTrack->Show(music_.PausingSong);
  });
}

void MusicConsole::SkipTrack(bool& request, const Handle<Image>& button) {
  // Set before the call, since NextSong is given no argument that says which way to go.
  request = true;
  music_.NextSong();
  Pulse(button);
}

void MusicConsole::StepMusicVolume(int direction) {
  audio_.SetVolume(channel::kMusic, audio_.Volume(channel::kMusic) + direction * kVolumeStep);
  const int band = VolumeBand(audio_.Volume(channel::kMusic));
  // Rising into band 1 turns the music back on with the current track requested, and falling to
  // band 0 stops it.
  if (band == 1 && direction > 0) {
    music_.MusicOff = false;
    music_.playlist.DoingCurrentTrack = true;
    music_.NextSong();
  } else if (band == 0 && direction < 0) {
    music_.MusicOff = true;
    audio_.Stop(channel::kMusic);
  }
  ShowStep(music_row_, direction, band);
}

void MusicConsole::StepEffectsVolume(int direction) {
  SetEffectsVolume(audio_, audio_.Volume(channel::kScreen) + direction * kVolumeStep);
  const int band = VolumeBand(audio_.Volume(channel::kScreen));
  audio_.Stop(channel::kScreen);
  // Plays a sample at the new volume. Band 0 has none, and its index would be -1.
  if (band > 0) audio_.Play(channel::kScreen, sounds_.Snd_Hits[band - 1]);
  ShowStep(effects_row_, direction, band);
}

void MusicConsole::ShowStep(const VolumeRow& row, int direction, int band) {
  row.ShowBand(band);
  // Only a step down can show silence. A step up brings back the louder picture, which is the one
  // that pulses.
  row.ShowSilence(band == 0 && direction < 0);
  Pulse(direction > 0 ? row.louder : row.softer);
}

void MusicConsole::Pulse(const Handle<Image>& button, std::function<void()> done) {
  button->ToFront();
  button->Show();
  // Of several pulses at once the newest is stepped last, and so it is the one that is seen.
  button->SetScale(1);
  // The button grows from 1 to 3 and snaps back to 1 before done runs.
  Animate(scope_, button, {.ms = 500, .scale = 3}, [button, done = std::move(done)] {
    button->SetScale(1);
    if (done) done();
  });
}

}  // namespace quillomar
