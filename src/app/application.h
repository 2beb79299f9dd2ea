#pragma once

#include <functional>

#include "app/launch_options.h"
#include "app/stand_ins.h"
#include "core/shared.h"
#include "dictionary/pack_downloader.h"
#include "dictionary/word_lists.h"
#include "platform/engine.h"
#include "platform/storage/leftovers.h"

namespace quillomar {

// The whole game. Constructing it runs start-up as far as the main menu, and throws
// std::runtime_error with advice for the user if the game cannot run. Destroying it is the exit.
class Application {
 public:
  // `before_start_up` lets the driver begin to watch the engine before anything happens in it.
  explicit Application(const LaunchOptions& options,
                       const std::function<void(platform::Engine&)>& before_start_up = {});
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  platform::Engine& engine() { return engine_; }
  Shared& shared() { return shared_; }

 private:
  Application(const LaunchOptions& options, const platform::Directories& directories,
              const std::function<void(platform::Engine&)>& before_start_up);

  void FinishStartUp();
  void systemEventCallback(platform::SystemEvent event);

  // Held for the whole run, so that another copy started on the same documents knows of this one.
  // Taken before anything is written, and what killed copies left is swept while taking it.
  platform::DirectoryClaim claim_;
  InProcessService service_;
  platform::Engine engine_;
  Shared shared_;
  Dictionary dictionary_;
  PackDownloader packs_{engine_, shared_.services.pack_base_address};
  Task music_watcher_;
};

}  // namespace quillomar
