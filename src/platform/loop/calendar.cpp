/*
 * Reads the system clock and adds the local zone's current offset from UTC.
 */
#include "platform/loop/calendar.h"

#include <ctime>

namespace platform {

LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalTime(std::chrono::seconds(now + local.tm_gmtoff));
}

}  // namespace platform
