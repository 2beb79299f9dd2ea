/*
 * Fetches a language pack's files as drafts and has them checked together once all have answered.
 * DownloadLanguagePack requests file 0, whose arrival releases the rest, and the last arrival
 * leads to Finish, which hands the whole set to VerifyLanguagePack. Each language has one Attempt,
 * whose number is part of the draft names and tells answers to a replaced attempt apart. An
 * attempt that fails or finishes reports it through ended(); one that is replaced does not report.
 */
#include "dictionary/pack_downloader.h"

#include <fmt/core.h>

#include <utility>
#include <vector>

namespace quillomar {

PackDownloader::PackDownloader(platform::Engine& engine, std::string base_address)
    : http_(engine.http),
      alerts_(engine.alerts),
      documents_(engine.directories.documents),
      base_address_(std::move(base_address)),
      scope_(engine.loop) {}

PackDownloader::~PackDownloader() {
  for (auto& [language, attempt] : attempts_) {
    GiveUpAwaited(attempt);
    // The language is already a key of the map, so the lookup inside adds nothing while the loop
    // walks it.
    RemoveDrafts(language);
  }
}

void PackDownloader::DownloadLanguagePack(Language language, Listener listener) {
  Attempt& attempt = attempts_[language];
  // This call and the next need the old attempt's requests and number, so they come before it is
  // replaced.
  GiveUpAwaited(attempt);
  RemoveDrafts(language);
  // The members not named here return to their defaults, so no count or flag is carried over.
  attempt = {.number = attempt.number + 1, .listener = std::move(listener)};
  // The first file goes alone, to find out whether there is a connection at all.
  Request(language, 0);
}

Path PackDownloader::Draft(Language language, size_t index, int attempt) const {
  // The attempt's number keeps a late answer to an earlier attempt from replacing this one's file.
  return platform::DraftPath(documents_ /
                             fmt::format("{}.{}", TemporaryPackFileName(language, index), attempt));
}

void PackDownloader::RemoveDrafts(Language language) {
  const int number = attempts_[language].number;
  for (size_t index = 0; index < kPackSize; ++index) {
    platform::RemoveFile(Draft(language, index, number));
  }
}

void PackDownloader::GiveUpAwaited(Attempt& attempt) {
  std::vector<platform::HttpClient::RequestId> requests;
  requests.reserve(attempt.awaited.size());
  for (const auto& [index, request] : attempt.awaited) requests.push_back(request);
  http_.GiveUp(requests);
  attempt.awaited.clear();
}

void PackDownloader::Request(Language language, size_t index) {
  const std::string name = PackFileName(language, index);
  Attempt& attempt = attempts_[language];
  const int number = attempt.number;
  attempt.awaited[index] =
      http_.Download(scope_, base_address_ + "quillomar/" + name, Draft(language, index, number),
                     [this, language, index, number](const platform::HttpResponse& response) {
                       // An attempt that ends gives up what it still awaits, so this can only be
                       // the latest.
                       Attempt& latest = attempts_[language];
                       if (latest.number != number || latest.failed) return;
                       // Taken off the list first, so that a failure does not give up the request
                       // that has just answered.
                       latest.awaited.erase(index);
                       OnPackFileDownloaded(language, index, response);
                     });
}

void PackDownloader::OnPackFileDownloaded(Language language, size_t index,
                                          const platform::HttpResponse& response) {
  Attempt& attempt = attempts_[language];
  // An error ends the whole attempt, whereas an answer that merely did not succeed is marked as
  // not good and the other files go on.
  if (response.is_error) {
    attempt.failed = true;
    GiveUpAwaited(attempt);
    RemoveDrafts(language);
    alerts_.Show(scope_, {"ERROR", "No Internet connection"});
    return attempt.listener.ended(false);
  }

  attempt.good[index] =
      response.succeeded() && IsGoodPackFile(index, Draft(language, index, attempt.number));
  ++attempt.arrived;
  attempt.listener.progressed(static_cast<int>(attempt.arrived * 100 / kPackSize));

  // Until now file 0 alone was requested, so the first arrival is its own. Even if it is not good,
  // it releases the others.
  if (attempt.arrived == 1) {
    for (size_t other = 1; other < kPackSize; ++other) Request(language, other);
  } else if (attempt.arrived == kPackSize) {
    Finish(language);
  }
}

void PackDownloader::Finish(Language language) {
  const Attempt& attempt = attempts_[language];
  std::array<Path, kPackSize> drafts;
  for (size_t index = 0; index < kPackSize; ++index) {
    drafts[index] = Draft(language, index, attempt.number);
  }
  const bool installed = VerifyLanguagePack(documents_, language, drafts, attempt.good);
  // Verification works on the drafts, so they are removed after it, whatever its result.
  RemoveDrafts(language);
  if (!installed) {
    alerts_.Show(scope_,
                 {"Missing file", LanguageKey(language) + " Language pack is not complete!"});
  }
  attempt.listener.ended(installed);
}

}  // namespace quillomar
