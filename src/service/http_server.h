#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/native/line_editor.h"

namespace quillomar {

// A small web server on threads of its own. Handlers are added before it starts, and several may
// run at once. It waits for no client: a slow one holds only its own connection, and only until
// its deadline.
//
// Each address may hold `per_address` of the rooms' `places` at once. A newcomer beyond its
// address's share, or beyond all of them, waits for a place, and `waiting` may wait; its request
// is read meanwhile. Places says who takes a place, who waits and who is closed to make room: in
// short, a connection keeps its place while its request arrives in good time, while its answer is
// made and while its client takes it; whole requests go first; and once too many wait, no
// connection goes that has had less than its time for its request while another can.
class HttpServer {
 public:
  // A client has this long from when its connection has a place to have sent its whole request,
  // head and body.
  static constexpr std::chrono::milliseconds kRequestTime = std::chrono::seconds(10);
  // An answer that moves fewer than kLeastSpeed bytes a second over kStallTime is cut, the same
  // rule as the game's downloads follow, so that it never cuts one that the game would wait for.
  static constexpr size_t kLeastSpeed = 100;
  static constexpr std::chrono::milliseconds kStallTime = std::chrono::seconds(30);
  // A quarter of the least rooms: no one peer can take them all, and a player still has room to
  // fetch a whole pack, 34 files, at once, as games did before they held themselves to a few at
  // a time.
  static constexpr size_t kConnectionsPerAddress = 64;
  // How many connections may have places, and how many more may wait for one. Each holds a
  // descriptor.
  struct Rooms {
    size_t places = 4 * kConnectionsPerAddress;
    size_t per_address = kConnectionsPerAddress;
    size_t waiting = 4 * kConnectionsPerAddress;
  };
  // The descriptors kept for all else that the service opens: the database and its journals, the
  // packs' files while they are read, the listener, the standard streams and the threads' own.
  static constexpr size_t kKeptDescriptors = 128;
  // Each of the places and the waiting room, at most, so that a full service holds little memory
  // however many descriptors its host allows.
  static constexpr size_t kMostRoom = 10000;
  // Half of what is left of `descriptors` beside those kept, for each of the places and the
  // waiting room, and never less than an address's share.
  static constexpr Rooms RoomsFor(size_t descriptors) {
    const size_t each = descriptors > kKeptDescriptors ? (descriptors - kKeptDescriptors) / 2 : 0;
    const size_t room = std::clamp(each, kConnectionsPerAddress, kMostRoom);
    return {.places = room, .per_address = kConnectionsPerAddress, .waiting = room};
  }
  // As many as a process may have open at once that holds full rooms.
  static constexpr size_t kMostDescriptors = 2 * kMostRoom + kKeptDescriptors;

  // A request arrives in good time when it is whole within this long of its connection having a
  // place, or of its head. A client takes its answer while it has taken some within this long and
  // a look of the watch, which looks at most once a second.
  static constexpr std::chrono::milliseconds kArrivalTime = std::chrono::seconds(1);
  // The largest form that the game sends: a score of a player whose name fills the name field,
  // every byte of it escaped, in both the name and the player's identifier, and the short fields.
  static constexpr size_t kMaxBodyBytes = 2 * 3 * platform::LineEditor::kLongestText + 4096;

  struct Request {
    std::string path;
    // The fields of the form or query. Of a name that comes twice, the first value.
    std::map<std::string, std::string> fields;
    // The numeric address that it came from.
    std::string sender;

    // Empty when the field is missing.
    std::string Field(const std::string& name) const;
  };
  struct Answer {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    // When set, sent in place of `body`, so that many answers can share one large text.
    std::shared_ptr<const std::string> shared_body;
  };
  using Handler = std::function<Answer(const Request&)>;

  HttpServer();
  explicit HttpServer(const Rooms& rooms, std::chrono::milliseconds request_time = kRequestTime,
                      std::chrono::milliseconds stall_time = kStallTime);
  // Cuts every connection, so that no client can hold it up.
  ~HttpServer();

  // A pattern is a regular expression for the whole path.
  void Get(const std::string& pattern, Handler handler);
  void Post(const std::string& pattern, Handler handler);

  // Returns the port, or nothing if it cannot be had. Port 0 asks for any free one.
  std::optional<int> Start(const std::string& host, int port);
  // Why Start found no port, such as "Address already in use".
  const std::string& listen_failure() const;

 private:
  class Listener;

  std::unique_ptr<Listener> listener_;
};

// A JSON object whose member "error" is the reason.
HttpServer::Answer Refusal(int status, const std::string& reason);

}  // namespace quillomar
