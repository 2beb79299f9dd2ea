#pragma once

#include <chrono>
#include <functional>

namespace platform {

using LocalTime = std::chrono::local_seconds;

// Tells the local date and time. It is handed in so that tests can fix it.
using Calendar = std::function<LocalTime()>;

LocalTime SystemLocalTime();

}  // namespace platform
