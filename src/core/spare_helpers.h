#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/platform_names.h"
#include "platform/audio/audio.h"
#include "platform/physics/world.h"

// General helpers that are on offer to the screens, and that none of them needs at present.

namespace quillomar {

// Text.

bool endswith(std::string_view text, std::string_view suffix);
// At every match of a regular expression.
std::vector<std::string> split(const std::string& text, const std::string& pattern = "\\s+");
std::string addslashes(std::string_view text);
std::string url_encode(std::string_view text);
std::string url_decode(std::string_view text);

// Containers.

namespace table {

template <class Container>
size_t count(const Container& container) {
  return std::size(container);
}

template <class T>
std::vector<T> reverse(const std::vector<T>& list) {
  return {list.rbegin(), list.rend()};
}

// Removes the first element equal to `value`, and tells whether there was one.
template <class T>
bool erase_first(std::vector<T>& list, const T& value) {
  const auto found = std::ranges::find(list, value);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

template <class Map>
void inject(Map& into, const Map& from) {
  for (const auto& [key, value] : from) into.insert_or_assign(key, value);
}

template <class T>
std::optional<T> shift(std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  T first = std::move(list.front());
  list.erase(list.begin());
  return first;
}

}  // namespace table

template <class Container, class T>
bool in_table(const Container& container, const T& value) {
  return std::ranges::find(container, value) != std::end(container);
}

// A record whose values are texts or other records, which may be shared or lead back to it.
struct Record {
  std::map<std::string, std::variant<std::string, std::shared_ptr<Record>>> entries;
};

// Copies each inner record once, so what was shared stays shared.
std::shared_ptr<Record> copy(const std::shared_ptr<Record>& record);
void print_r(const Record& record, std::FILE* out = stdout);
void print_matrix(const std::vector<std::vector<std::string>>& rows,
                  std::string_view separator = "", std::FILE* out = stdout);

// Geometry.

// Of the points less than 100,000 away.
std::optional<Vec2> find_nearest(Vec2 point, std::span<const Vec2> points);
bool onscreen(Vec2 point, Vec2 content_size);
// Where the segments p1-p2 and p3-p4 cross, ends included.
std::optional<Vec2> intersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);

// The engine.

void play_sound(platform::Audio& audio, int channel, const platform::Sound& sound, bool sound_on);
Vec2 img_size(platform::Stage& stage, const std::string& file);
// Lets a finger turn the node around its centre.
void finger_rotate(Scope& scope, Handle<Node> node);

// Pushes a body sideways with a force that rises to a target and then falls away again.
class ForceRamp {
 public:
  struct Limits {
    double maximum;
    // Both a frame.
    double rise;
    double fall;
  };

  // The body must outlive the ramp.
  ForceRamp(platform::Loop& loop, platform::Body& body, const Limits& limits);

  // During a ramp, adds to its target.
  void MyapplyForce(double target, Vec2 point);

 private:
  void Step();

  platform::Body& body_;
  Limits limits_;
  Vec2 point_;
  double target_ = 0;
  double force_ = 0;
  bool rising_ = false;
  Task stepping_;
  Scope scope_;
};

}  // namespace quillomar
