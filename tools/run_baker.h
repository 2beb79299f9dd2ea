#pragma once

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace quillomar {

using Arguments = std::vector<std::string>;

// The whole of a baker's main(). Whatever `bake` throws is printed and stops the build.
inline int RunBaker(int argc, char** argv, void (*bake)(const Arguments&)) {
  try {
    bake({argv + 1, argv + argc});
    return 0;
  } catch (const std::exception& error) {
    std::cerr << argv[0] << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace quillomar
