#pragma once

#include "core/shared.h"
#include "dictionary/pack_downloader.h"
#include "dictionary/word_lists.h"

namespace quillomar {

// Tells the scene manager how to build every screen, by the name under which the others know it.
void RegisterScenes(Shared& shared, Dictionary& dictionary, PackDownloader& packs);

}  // namespace quillomar
