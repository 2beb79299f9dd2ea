/*
 * Handles the answers to look-up downloads, by playing a word's recording or showing a saved
 * definition page, and formats how long a look-up took. Both handlers do nothing when the download
 * failed.
 */
#include "play/spare_operations.h"

#include <fmt/format.h>

#include <utility>

#include "core/sounds.h"
#include "play/overlay_layout.h"

namespace quillomar {

std::string LookUpStopwatch::Stop(std::clock_t now) {
  LookUpFinishTime = now;
  return fmt::format("{:.5f} SECS", static_cast<double>(now - LookUpStartTime) / CLOCKS_PER_SEC);
}

void PlaySpokenWord(platform::Engine& engine, Language language,
                    const std::string& LastAcceptedWord, const platform::HttpResponse& download) {
  if (download.is_error) return;
  // The answer itself holds no sound used here: the recording is found by name, so it must have
  // been saved under the word in small letters.
  const std::string file = ToSmallLetters(language, LastAcceptedWord) + ".wav";
  engine.audio.Play(channel::kSpokenWord,
                    engine.audio.LoadFile(engine.directories.documents / file));
}

void SavedPageListener::OnResponse(const platform::HttpResponse& response) {
  if (response.is_error || std::exchange(stale_, false)) return;
  engine_.web.Show(scope_, engine_.directories.documents / page_file,
                   PageFrame(screen_, /*below_advert=*/false));
}

}  // namespace quillomar
