#pragma once

#include <ctime>
#include <string>

#include "core/device_profiles.h"
#include "core/letter_code.h"
#include "platform/engine.h"

// What the game screen has on offer for a richer look-up. Nothing sets any of it off at present.

namespace quillomar {

// Times a look-up by the process clock.
struct LookUpStopwatch {
  std::clock_t LookUpStartTime = std::clock();
  std::clock_t LookUpFinishTime = 0;

  // "0.01234 SECS".
  std::string Stop(std::clock_t now = std::clock());
};

// Hears of a word's recording being downloaded into the documents directory, and plays it.
void PlaySpokenWord(platform::Engine& engine, Language language,
                    const std::string& LastAcceptedWord, const platform::HttpResponse& download);

// Hears of a definition being downloaded into the documents directory, and shows the saved page.
class SavedPageListener {
 public:
  SavedPageListener(Scope& scope, platform::Engine& engine, const Screen& screen)
      : scope_(scope), engine_(engine), screen_(screen) {}

  std::string page_file;

  void OnResponse(const platform::HttpResponse& response);
  // The next answer belongs to the look-up that the player has just left.
  void OnGameResumed() { stale_ = true; }

 private:
  Scope& scope_;
  platform::Engine& engine_;
  const Screen& screen_;
  bool stale_ = false;
};

// For an alert whose buttons all mean the same.
inline void IgnoreAnswer(size_t /*button*/) {}

}  // namespace quillomar
