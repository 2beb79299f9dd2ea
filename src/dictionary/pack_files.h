#pragma once

#include <array>
#include <string>

#include "core/letter_code.h"
#include "core/platform_names.h"

// What a language pack is made of, and how it comes to count as installed.

namespace quillomar {

// The 26 word files, A to Z, and then the 8 voices.
inline constexpr size_t kPackSize = 34;
// Four times the largest word file of any language. A larger one is taken for damaged: it would
// hold the loading screen up for a noticeable time.
inline constexpr size_t kLargestWordFile = 8 << 20;

std::string PackFileName(Language language, size_t index);
// The file's name in the documents directory until the whole pack has arrived.
std::string TemporaryPackFileName(Language language, size_t index);

// A word file holds only lines of letters, each ended by a line feed, and may be empty. A voice is
// a WAV whose chunks are all there.
bool IsGoodPackFile(size_t index, const Path& file);

// A pack is installed exactly when its word file of the letter Z is there.
bool LanguagePackInstalled(const Path& documents, Language language);

// Removes whatever of the pack lies under its temporary names, which is of no use once an attempt
// has failed or its check has run.
void RemoveTemporaryPackFiles(const Path& documents, Language language);

// Removes what downloads of packs left in the documents directory: files under their temporary
// names, and arrivals that were never given one. They carry no process id, so this is only for a
// start-up that holds the only claim on the directory.
void RemoveLeftoverPackFiles(const Path& documents);

// Gives the good files their final names. The Z file gets its name last, and only if all the others
// have theirs, so no crash leaves half a pack installed. Returns whether the pack is complete.
bool VerifyLanguagePack(const Path& documents, Language language,
                        const std::array<bool, kPackSize>& good);

}  // namespace quillomar
