// The web view's helper process. The game starts it, and hands it the two ends of the channel.

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/native/web_channel.h"
#include "webview/browser.h"

namespace {

// The socket closes however the game ends. A thread of its own notices that even if GTK is stuck,
// and WebKit's processes follow this one.
void EndWithTheGame() {
  std::thread([] {
    pollfd channel{.fd = platform::kWebSocketDescriptor};
    while (poll(&channel, 1, -1) <= 0) continue;
    _exit(EXIT_SUCCESS);
  }).detach();
}

int Fail(const char* reason) {
  std::fprintf(stderr, "quillomar-webview: %s\n", reason);
  return EXIT_FAILURE;
}

}  // namespace

int main() {
  // WebKit's processes must not hold the channel open, or the game would miss this one's end.
  for (const int descriptor : {platform::kWebSocketDescriptor, platform::kWebPictureDescriptor}) {
    if (fcntl(descriptor, F_SETFD, FD_CLOEXEC) != 0) return Fail("only the game can start this");
  }
  setenv("GDK_SCALE", "1", 1);  // The game counts in real pixels, and zooms the page itself.
  // A screen reader has no use for a window that is not there.
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("WEBKIT_A11Y_BUS_ADDRESS", "", 1);
  EndWithTheGame();
  if (!gtk_init_check(nullptr, nullptr)) return Fail("no display");

  webview::Browser browser;
  gtk_main();
}
