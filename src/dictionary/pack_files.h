#pragma once

#include <array>
#include <string>

#include "core/letter_code.h"
#include "core/platform_names.h"

// What a language pack is made of, and how it comes to count as installed.

namespace quillomar {

// The 26 word files, A to Z, and then the 8 voices.
inline constexpr size_t kPackSize = 34;
// The word file of the letter Z, whose presence means that the pack is installed.
inline constexpr size_t kMarkerFile = 25;
// Four times the largest word file of any language. A larger one is taken for damaged: it would
// hold the loading screen up for a noticeable time.
inline constexpr size_t kLargestWordFile = 8 << 20;

std::string PackFileName(Language language, size_t index);
// What the file is called in the documents directory until the whole pack has arrived, followed by
// the attempt and the process that downloads it. Older builds used this name alone, and may have
// left such files behind.
std::string TemporaryPackFileName(Language language, size_t index);

// A word file holds only lines of letters, each ended by a line feed, and may be empty. A voice is
// a WAV whose chunks are all there.
bool IsGoodPackFile(size_t index, const Path& file);

// A pack is installed exactly when its word file of the letter Z is there.
bool LanguagePackInstalled(const Path& documents, Language language);

// Removes the files that downloads of older builds left under names of no process. Only for a
// start-up that holds the only claim on the directory.
void RemoveLeftoverPackFiles(const Path& documents);

// Gives the good drafts the pack's names. The Z file gets its name last, and only once all the
// others have theirs, so no crash leaves half a pack installed. A pack that another copy of the
// game has installed meanwhile is taken as it is. Returns whether the pack is installed.
bool VerifyLanguagePack(const Path& documents, Language language,
                        const std::array<Path, kPackSize>& drafts,
                        const std::array<bool, kPackSize>& good);

}  // namespace quillomar
