#pragma once

#include "bake_sound/clip.h"

// The last step for every sound: silence is cut from both ends, the level is set and stray peaks
// are tamed. Levels are in decibels below full scale. They are chosen so that, at the default
// volumes, voices and effects stand clear of the music and a peak of each can meet unclipped.

namespace quillomar {

// `loudness` is the RMS level of the loudest tenth of a second, which is near to how loud a short
// sound seems.
void MasterEffect(Clip& clip, double loudness);

// Sets the level only, so that the end still meets the beginning.
void MasterLoop(Clip& clip, double loudness);

void MasterVoice(Clip& clip);
void MasterSong(Clip& clip);

}  // namespace quillomar
