#include "dictionary/pack_downloader.h"

#include <utility>

namespace quillomar {

PackDownloader::PackDownloader(platform::Engine& engine, std::string base_address)
    : http_(engine.http),
      alerts_(engine.alerts),
      documents_(engine.directories.documents),
      base_address_(std::move(base_address)),
      scope_(engine.loop) {}

void PackDownloader::DownloadLanguagePack(Language language, Listener listener) {
  Attempt& attempt = attempts_[language];
  attempt = {.number = attempt.number + 1, .listener = std::move(listener)};
  // The first file goes alone, to find out whether there is a connection at all.
  Request(language, 0);
}

void PackDownloader::Request(Language language, size_t index) {
  const std::string name = PackFileName(language, index);
  const int number = attempts_[language].number;
  // Not yet under the temporary name, where it could replace the file of a later attempt.
  const Path download = documents_ / (name + ".new");
  http_.Download(scope_, base_address_ + "quillomar/" + name, download,
                 [this, language, index, number, download](const platform::HttpResponse& response) {
                   if (attempts_[language].number == number) {
                     OnPackFileDownloaded(language, index, download, response);
                   }
                   platform::RemoveFile(download);
                 });
}

void PackDownloader::OnPackFileDownloaded(Language language, size_t index, const Path& download,
                                          const platform::HttpResponse& response) {
  Attempt& attempt = attempts_[language];
  // What still comes for a failed attempt is thrown away with the rest of it.
  if (attempt.failed) return;
  if (response.is_error) {
    attempt.failed = true;
    RemoveTemporaryPackFiles(documents_, language);
    alerts_.Show(scope_, {"ERROR", "No Internet connection"});
    return attempt.listener.ended(false);
  }

  const Path temporary = documents_ / TemporaryPackFileName(language, index);
  const bool stored = response.succeeded() && platform::RenameFile(download, temporary);
  attempt.good[index] = stored && IsGoodPackFile(index, temporary);
  ++attempt.arrived;
  attempt.listener.progressed(static_cast<int>(attempt.arrived * 100 / kPackSize));

  if (attempt.arrived == 1) {
    for (size_t other = 1; other < kPackSize; ++other) Request(language, other);
  } else if (attempt.arrived == kPackSize) {
    Finish(language);
  }
}

void PackDownloader::Finish(Language language) {
  const Attempt& attempt = attempts_[language];
  const bool complete = VerifyLanguagePack(documents_, language, attempt.good);
  RemoveTemporaryPackFiles(documents_, language);
  if (!complete) {
    alerts_.Show(scope_,
                 {"Missing file", LanguageKey(language) + " Language pack is not complete!"});
  }
  attempt.listener.ended(complete);
}

}  // namespace quillomar
