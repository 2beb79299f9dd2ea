#include "service/service.h"

#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "service/addresses.h"

namespace quillomar {
namespace {

// A plain file name, which cannot lead out of the directory.
constexpr char kPackFilePattern[] = R"(/quillomar/\w{1,64}\.(txt|wav))";

// The packs' files, each read once for all the answers that send it at the same time, however
// many slow clients take their time over it. A file that has changed on the disk is read anew.
class PackFiles {
 public:
  using Contents = std::shared_ptr<const std::string>;

  explicit PackFiles(platform::Path directory) : directory_(std::move(directory)) {}

  // Nothing if there is no such file.
  Contents Get(const std::string& name) {
    const platform::Path path = directory_ / name;
    std::error_code error;
    const Stamp stamp{std::filesystem::last_write_time(path, error),
                      error ? 0 : std::filesystem::file_size(path, error)};
    if (error) return nullptr;
    std::promise<Contents> reading;
    std::shared_future<Contents> read_by_another;
    {
      const std::lock_guard lock(mutex_);
      Copy& copy = copies_[name];
      if (copy.stamp == stamp) {
        if (auto contents = copy.contents.lock()) return contents;
        read_by_another = copy.read;
      }
      if (!read_by_another.valid()) copy = {stamp, {}, reading.get_future().share()};
    }
    // Those who come while it is being read wait for that reading, rather than each reading a
    // copy of their own: many players starting at once would otherwise hold a copy each.
    if (read_by_another.valid()) return read_by_another.get();
    // Read without the lock, which would hold up the other files' answers.
    auto contents = platform::ReadFile(path);
    Contents shared =
        contents ? std::make_shared<const std::string>(std::move(*contents)) : nullptr;
    reading.set_value(shared);
    const std::lock_guard lock(mutex_);
    Copy& copy = copies_[name];
    if (copy.stamp == stamp) copy = {stamp, shared, {}};
    return shared;
  }

 private:
  struct Stamp {
    std::filesystem::file_time_type written;
    uintmax_t size;
    bool operator==(const Stamp&) const = default;
  };
  struct Copy {
    Stamp stamp;
    // Kept only while an answer holds it.
    std::weak_ptr<const std::string> contents;
    // While it is being read.
    std::shared_future<Contents> read;
  };

  const platform::Path directory_;
  std::mutex mutex_;
  std::map<std::string, Copy> copies_;
};

std::optional<std::string> WhyNotAFolderToRead(const platform::Path& folder) {
  struct stat about {};
  if (stat(folder.c_str(), &about) != 0) {
    return errno == ENOENT ? "it does not exist" : std::strerror(errno);
  }
  if (!S_ISDIR(about.st_mode)) return "it is not a folder";
  if (access(folder.c_str(), R_OK | X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

void ServePacks(HttpServer& server, const platform::Path& directory) {
  server.Get(kPackFilePattern,
             [files = std::make_shared<PackFiles>(directory)](const HttpServer::Request& request) {
               auto contents = files->Get(platform::Path(request.path).filename().string());
               if (!contents) return Refusal(404, "No such file");
               return HttpServer::Answer{.content_type = "application/octet-stream",
                                         .shared_body = std::move(contents)};
             });
}

}  // namespace

std::vector<std::string> UnusableFiles(const ServiceOptions& options) {
  std::vector<std::string> unusable;
  if (const auto why = ScoreBook::WhyUnusable(options.data_file)) {
    // An empty name would be lost from sight.
    const std::string name = options.data_file.empty() ? R"("")" : options.data_file.string();
    unusable.push_back(fmt::format("the data file {}: {}", name, *why));
  }
  if (options.pack_directory.empty()) return unusable;
  if (const auto why = WhyNotAFolderToRead(options.pack_directory)) {
    unusable.push_back(
        fmt::format("the packs folder {}: {}", options.pack_directory.string(), *why));
  }
  return unusable;
}

Service::Service(const ServiceOptions& options)
    : scores_(options.api_key, options.game_id, options.data_file, options.calendar),
      matchmaker_(options.calendar),
      server_(options.rooms) {
  scores_.AddTo(server_);
  matchmaker_.AddTo(server_);
  if (!options.pack_directory.empty()) ServePacks(server_, options.pack_directory);
  port_ = server_.Start(options.host, options.port);
  if (port_) address_ = UrlOf(options.host, *port_);
}

const std::string& Service::listen_failure() const { return server_.listen_failure(); }

}  // namespace quillomar
