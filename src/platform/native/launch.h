#pragma once

#include <string>
#include <vector>

namespace platform {

// The number under which a launched program finds the first descriptor that was handed to it.
inline constexpr int kFirstHandedDescriptor = 3;

// Starts a program, without a shell and without waiting for it, and reaps it when it ends. It is
// looked for on the PATH. It inherits standard error and `descriptors`, and no other file.
bool Launch(const std::vector<std::string>& command, const std::vector<int>& descriptors = {});

}  // namespace platform
