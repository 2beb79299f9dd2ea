#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "dictionary/pack_files.h"
#include "platform/engine.h"

namespace quillomar {

// Fetches language packs into the documents directory, checks each file as it arrives, and tells
// the player by an alert when it fails. A download goes on when its screen has been left. Each
// attempt receives its files into drafts of its own, named by this process, so that copies of the
// game that fetch one pack at once never take or remove each other's. An attempt that ends leaves
// no draft, and one that fails gives up the rest of its files at once, so that a new attempt need
// not wait behind them.
class PackDownloader {
 public:
  // Whoever listens guards these with a scope of its own. After `ended` neither is called again.
  struct Listener {
    std::function<void(int percent)> progressed;
    std::function<void(bool installed)> ended;
  };

  // `base_address` ends in a slash.
  PackDownloader(platform::Engine& engine, std::string base_address);
  PackDownloader(const PackDownloader&) = delete;
  PackDownloader& operator=(const PackDownloader&) = delete;
  ~PackDownloader();

  // Fetches the whole pack anew. An earlier attempt at the same language is given up, with what it
  // still waits for.
  void DownloadLanguagePack(Language language, Listener listener);

 private:
  struct Attempt {
    int number = 0;
    Listener listener;
    size_t arrived = 0;
    std::array<bool, kPackSize> good{};
    bool failed = false;
    // Those that have not come yet.
    std::map<size_t, platform::HttpClient::RequestId> awaited;
  };

  Path Draft(Language language, size_t index, int attempt) const;
  void RemoveDrafts(Language language);
  void GiveUpAwaited(Attempt& attempt);
  void Request(Language language, size_t index);
  void OnPackFileDownloaded(Language language, size_t index,
                            const platform::HttpResponse& response);
  void Finish(Language language);

  platform::HttpClient& http_;
  platform::Alerts& alerts_;
  const Path documents_;
  const std::string base_address_;
  // The latest of each language.
  std::map<Language, Attempt> attempts_;
  Scope scope_;
};

}  // namespace quillomar
