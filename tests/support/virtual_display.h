#pragma once

#include "support/process.h"

namespace quillomar {

// An X server with no screen, which the programs that the test starts from now on will use.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    const std::string number = server_.ReadLine();
    if (number.empty()) throw std::runtime_error("cannot start Xvfb");
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  ~VirtualDisplay() { server_.Stop(SIGTERM); }

 private:
  // A window of 640 by 960 is as large as fits this screen.
  Process server_{
      {"sh", "-c", "exec Xvfb -displayfd 1 -noreset -screen 0 1280x1044x24 2>/dev/null"}};
};

}  // namespace quillomar
