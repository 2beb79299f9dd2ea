// Bakes the game's sound: it synthesises the effects, and masters the songs and voices that other
// programs have rendered.

#include <iostream>
#include <string>
#include <vector>

#include "bake_sound/clip.h"
#include "bake_sound/effects.h"
#include "bake_sound/mastering.h"

namespace quillomar {
namespace {

constexpr char kUsage[] =
    "usage: bake_sound effects FOLDER\n"
    "       bake_sound song STEREO.f32 OUT.wav\n"
    "       bake_sound voice MONO.f32 OUT.wav\n";

bool Bake(const std::vector<std::string>& arguments) {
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
    return false;
  }
  return true;
}

}  // namespace
}  // namespace quillomar

int main(int argc, char** argv) {
  try {
    if (quillomar::Bake({argv + 1, argv + argc})) return 0;
    std::cerr << quillomar::kUsage;
  } catch (const std::exception& error) {
    std::cerr << "bake_sound: " << error.what() << '\n';
  }
  return 1;
}
