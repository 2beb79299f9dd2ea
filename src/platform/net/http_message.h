#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/files.h"

namespace platform {

// Names and values, sent in this order. A name may come more than once.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct FormFile {
  std::string field;
  Path path;
  std::string content_type = "image/jpeg";
};

// A GET into the file `download` if that is set, and a POST of the fields and the file otherwise.
struct HttpRequest {
  std::string url;
  FormFields fields;
  std::optional<FormFile> file;
  Path download;
};

struct HttpResponse {
  // No whole answer came. An answer such as "404" is not an error: see `status`.
  bool is_error = false;
  int status = 0;
  // What went wrong in the case of an error, and nothing for a download.
  std::string body;

  bool succeeded() const { return !is_error && status / 100 == 2; }
};

// A request that moves fewer than kLeastSpeed bytes a second for kStallTime makes no real
// progress. A slow line shared by a few dozen downloads still gives each of them far more; a server
// that drips a few bytes at a time gives far less.
inline constexpr long kLeastSpeed = 100;
inline constexpr std::chrono::seconds kStallTime{30};

// A request that goes beyond one of these ends in an error, as if the connection had been lost.
struct HttpLimits {
  std::chrono::milliseconds connect_time = std::chrono::seconds(10);
  std::chrono::milliseconds form_time = std::chrono::seconds(20);
  // For a request that carries a file, in either direction.
  std::chrono::milliseconds file_time = std::chrono::minutes(5);
  std::chrono::seconds stall_time = kStallTime;
  size_t answer_bytes = 1 << 20;
  size_t download_bytes = 32 << 20;
  // Requests under way to one host at once, as many as web browsers open. The rest wait their turn,
  // and none of the limits above counts the wait. A server may hold each address to a share of its
  // connections, which players behind one address would otherwise fill with a pack each.
  size_t connections_per_host = 6;
};

}  // namespace platform
