// Bakes the game's sound: it synthesises the effects, and masters the songs and voices that other
// programs have rendered.

#include <stdexcept>

#include "bake_sound/clip.h"
#include "bake_sound/effects.h"
#include "bake_sound/mastering.h"
#include "run_baker.h"

namespace quillomar {
namespace {

constexpr char kUsage[] =
    "usage: bake_sound effects FOLDER\n"
    "       bake_sound song STEREO.f32 OUT.wav\n"
    "       bake_sound voice MONO.f32 OUT.wav";

void Bake(const Arguments& arguments) {
  if (arguments.size() == 2 && arguments[0] == "effects") {
    const std::filesystem::path folder = arguments[1];
    for (const Effect& effect : MakeEffects()) WriteWav(folder / effect.file, effect.clip);
  } else if (arguments.size() == 3 && arguments[0] == "song") {
    Clip clip = ReadRaw(arguments[1], 2);
    MasterSong(clip);
    WriteWav(arguments[2], clip);
  } else if (arguments.size() == 3 && arguments[0] == "voice") {
    Clip clip = ReadRaw(arguments[1], 1);
    MasterVoice(clip);
    WriteWav(arguments[2], clip);
  } else {
    throw std::runtime_error(kUsage);
  }
}

}  // namespace
}  // namespace quillomar

int main(int argc, char** argv) { return quillomar::RunBaker(argc, argv, quillomar::Bake); }
