#pragma once

#include <string>

#include "platform/loop/calendar.h"

namespace quillomar {

using LocalTime = platform::LocalTime;

// In the notation of strftime, in English whatever the user's locale.
std::string FormatTime(LocalTime time, const char* format);

// The forms that the results database holds: "2026-03-07" and "09:05:42".
inline std::string DateKey(LocalTime time) { return FormatTime(time, "%Y-%m-%d"); }
inline std::string TimeKey(LocalTime time) { return FormatTime(time, "%H:%M:%S"); }

}  // namespace quillomar
