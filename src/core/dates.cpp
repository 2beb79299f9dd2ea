#include "core/dates.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace quillomar {

std::string FormatTime(LocalTime time, const char* format) {
  // The time is already local, so it is taken apart as if it were universal.
  const std::time_t seconds = time.time_since_epoch().count();
  std::tm fields{};
  gmtime_r(&seconds, &fields);
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << std::put_time(&fields, format);
  return text.str();
}

}  // namespace quillomar
