/*
 * Checks how long channels count as playing, first without a device, where the engine's simulated
 * time decides, and then with SDL's dummy driver in real time.
 */
#include <cstdlib>

#include "platform/engine_test.h"
#include "support/wait_until.h"

namespace platform {
namespace {

using AudioTest = EngineTest;

TEST_F(AudioTest, WithNoDeviceAChannelPlaysForItsSoundsLengthNotCountingPauses) {
  Audio& audio = engine_.audio;
  const Sound sound = audio.Load("Snd_explosion1.wav");
  audio.Play(5, sound);
  audio.PlayLooping(6, sound);
  audio.Play(7, audio.LoadFile(home_ / "absent.wav"));
  EXPECT_FALSE(audio.IsPlaying(7));

  // Leaves 100 ms of the sound. The 5000 ms of the pause do not use them up, and 150 ms after
  // Resume the sound is over while the looping channel plays on.
  Wait(sound.length_ms - 100);
  audio.Pause(5);
  EXPECT_FALSE(audio.IsPlaying(5));
  Wait(5000);
  audio.Resume(5);
  EXPECT_TRUE(audio.IsPlaying(5));
  Wait(150);
  EXPECT_FALSE(audio.IsPlaying(5));
  EXPECT_TRUE(audio.IsPlaying(6));
}

TEST_F(AudioTest, AnUnplayableSongIsAWhileOfSilence) {
  // A text file cannot be decoded, yet the channel stays busy past 5000 ms and is free by 11,000.
  engine_.audio.PlayStream("Random.txt");
  Wait(5000);
  EXPECT_TRUE(engine_.audio.IsPlaying(kStreamChannel));
  Wait(6000);
  EXPECT_FALSE(engine_.audio.IsPlaying(kStreamChannel));
}

TEST_F(AudioTest, ADevicePlaysEffectsToTheirEndInRealTimeAndStreamsSongs) {
  // SDL reads this variable when audio is initialised, so it must be set before Mixer::Open.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = Mixer::Open(22050);
  ASSERT_NE(mixer, nullptr);
  // Taken before the move; the mixer itself stays where it is while audio owns it.
  const Mixer& device = *mixer;
  Audio audio(engine_.loop, engine_.resources, std::move(mixer));

  audio.PlayStream("music1.aac");
  audio.Play(kChannels, audio.Load("Snd_whoosh.wav"));
  EXPECT_TRUE(quillomar::WaitUntil([&] { return !audio.IsPlaying(kChannels); }));
  EXPECT_TRUE(device.IsBusy(kStreamChannel));
  audio.Stop(kStreamChannel);
  EXPECT_FALSE(device.IsBusy(kStreamChannel));
}

}  // namespace
}  // namespace platform
