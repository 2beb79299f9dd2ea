/*
 * Gathers small helpers for text, records, geometry, sound and motion, which hardly depend on one
 * another. Copying and printing walk nested records and remember those they have met, so that
 * records which contain each other come to an end. finger_rotate and ForceRamp go on working after
 * the call, through a listener and a step in each frame.
 */
#include "core/spare_helpers.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <regex>
#include <set>

#include "core/helpers.h"
#include "platform/display/stage.h"

namespace quillomar {
namespace {

using RecordPointer = std::shared_ptr<Record>;

// Maps each original to its twin, so a record reached by two ways is copied once and stays shared
// in the copy. No record on the way may be null.
RecordPointer CopyOnce(const RecordPointer& record,
                       std::map<RecordPointer, RecordPointer>& copies) {
  if (copies.contains(record)) return copies[record];
  // The twin is entered before its entries are followed. If A holds B and B holds A, the copy of B
  // then finds the twin of A instead of recursing without end.
  RecordPointer twin = copies[record] = std::make_shared<Record>(*record);
  for (auto& [key, value] : twin->entries) {
    if (auto* inner = std::get_if<RecordPointer>(&value)) *inner = CopyOnce(*inner, copies);
  }
  return twin;
}

void PrintOnce(const Record& record, int indent, std::set<const Record*>& seen, std::FILE* out) {
  constexpr int kIndentStep = 7;
  seen.insert(&record);
  for (const auto& [key, value] : record.entries) {
    const auto* inner = std::get_if<RecordPointer>(&value);
    fmt::print(out, "{:{}}[{}] => {}\n", "", indent, key,
               inner != nullptr ? "table" : std::get<std::string>(value));
    // A nested record is named each time, but its contents are printed only at the first meeting.
    if (inner == nullptr || seen.contains(inner->get())) continue;
    fmt::print(out, "{:{}}(\n", "", indent);
    PrintOnce(**inner, indent + kIndentStep, seen, out);
    fmt::print(out, "{:{}})\n", "", indent);
  }
}

// Zero when the two directions are parallel or one has no length.
double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool endswith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

// The pattern is a regular expression, so a literal dot needs a backslash, and a malformed pattern
// throws. The -1 picks the text between matches: "a,,b" split at "," gives "a", an empty string
// and "b", while "a," gives only "a".
std::vector<std::string> split(const std::string& text, const std::string& pattern) {
  const std::regex separator(pattern);
  return {std::sregex_token_iterator(text.begin(), text.end(), separator, -1), {}};
}

std::string addslashes(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\'' || c == '"' || c == '\\' || c == '\0') escaped += '\\';
    escaped += c == '\0' ? '0' : c;
  }
  return escaped;
}

std::string url_encode(std::string_view text) {
  std::string encoded;
  for (unsigned char c : text) {
    // Adds just the first half of a line break; the last branch below adds "%0A", so a newline
    // goes out as "%0D%0A".
    if (c == '\n') encoded += "%0D";
    if (c == ' ' || std::isalnum(c) != 0) {
      encoded += c == ' ' ? '+' : static_cast<char>(c);
    } else {
      encoded += fmt::format("%{:02X}", c);
    }
  }
  return encoded;
}

std::string url_decode(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i] == '+' ? ' ' : text[i];
    unsigned char byte = 0;
    // Both characters after the percent sign have to exist and be hex digits. Otherwise the sign
    // stays as it is, as in "5%" or "%zz".
    if (c == '%' && i + 2 < text.size() &&
        std::from_chars(&text[i + 1], &text[i + 1] + 2, byte, 16).ptr == &text[i + 1] + 2) {
      c = static_cast<char>(byte);
      i += 2;
    }
    // Folds a carriage return and newline into one newline, which undoes what url_encode does to a
    // line break.
    if (c == '\n' && decoded.ends_with('\r')) decoded.pop_back();
    decoded += c;
  }
  return decoded;
}

RecordPointer copy(const RecordPointer& record) {
  std::map<RecordPointer, RecordPointer> copies;
  return CopyOnce(record, copies);
}

void print_r(const Record& record, std::FILE* out) {
  std::set<const Record*> seen;
  PrintOnce(record, 0, seen, out);
}

void print_matrix(const std::vector<std::vector<std::string>>& rows, std::string_view separator,
                  std::FILE* out) {
  for (const auto& row : rows) {
    for (const std::string& value : row) fmt::print(out, "{}{}", value, separator);
    fmt::print(out, "\n");
  }
}

std::optional<Vec2> find_nearest(Vec2 point, std::span<const Vec2> points) {
  constexpr double kReach = 100000;
  const auto nearest =
      std::ranges::min_element(points, {}, [&](Vec2 each) { return distance(point, each); });
  // The check for the end comes first, since an empty list has no point to measure. Of several
  // points equally near, the first wins.
  if (nearest == points.end() || distance(point, *nearest) >= kReach) return std::nullopt;
  return *nearest;
}

bool onscreen(Vec2 point, Vec2 content_size) {
  return is_in_rect(point, {1, 1, content_size.x - 1, content_size.y - 1});
}

// Finds how far along each segment the lines meet, as a share of its length, and both shares have
// to lie within 0 to 1. For (0,0)-(4,0) and (2,-1)-(2,1) the denominator is 8 and both shares are
// 4 / 8, which gives (2,0). Parallel segments give nothing, even if they overlap.
std::optional<Vec2> intersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
  const double denominator = Cross(p2 - p1, p4 - p3);
  if (denominator == 0) return std::nullopt;
  const double along_first = Cross(p3 - p1, p4 - p3) / denominator;
  const double along_second = Cross(p3 - p1, p2 - p1) / denominator;
  if (!is_in_rect({along_first, along_second}, {0, 0, 1, 1})) return std::nullopt;
  return p1 + (p2 - p1) * along_first;
}

void play_sound(platform::Audio& audio, int channel, const platform::Sound& sound, bool sound_on) {
  if (sound_on) audio.Play(channel, sound);
}

Vec2 img_size(platform::Stage& stage, const std::string& file) {
  return stage.textures().Get(file)->size();
}

void finger_rotate(Scope& scope, Handle<Node> node) {
  scope.Listen(node->touched, [node, last = 0.0](const platform::Touch& touch) mutable {
    constexpr double kLargestStep = 2.5;
    const Vec2 arm = touch.position - node->ScreenBounds().centre();
    const double angle = platform::Degrees(std::atan2(arm.y, arm.x));
    if (touch.phase == platform::TouchPhase::kMoved) {
      // The remainder takes the short way round: from 179 to -179 degrees is a turn of 2, not of
      // -358.
      node->rotation += std::clamp(std::remainder(angle - last, 360), -kLargestStep, kLargestStep);
    }
    // Kept in every phase, so that the touch which begins a drag sets the angle from which the
    // first move is measured. What the clamp cut off is not made up later.
    last = angle;
  });
}

ForceRamp::ForceRamp(platform::Loop& loop, platform::Body& body, const Limits& limits)
    : body_(body), limits_(limits), scope_(loop) {}

// Calls made while the ramp still runs add up, even when it is already falling: with a maximum of
// 10, two calls of 6 aim at 10. The latest point replaces the earlier one.
void ForceRamp::MyapplyForce(double target, Vec2 point) {
  if (!stepping_.alive()) {
    target_ = force_ = 0;
    stepping_ = scope_.EachFrame([this] { Step(); });
  }
  target_ = std::clamp(target_ + target, -limits_.maximum, limits_.maximum);
  point_ = point;
  rising_ = true;
}

// Multiplying by the sign lets one set of comparisons serve both directions. With a target of 3, a
// rise of 2 and a fall of 1, the frames apply nothing, then 2, 3, 2 and 1, and the stepping ends
// once the force passes zero. The fall has to be above zero for that to happen.
void ForceRamp::Step() {
  const double sign = target_ < 0 ? -1 : 1;
  if (force_ * sign > 0) body_.ApplyForce({force_, 0}, point_);
  if (rising_) {
    force_ = sign * std::min(force_ * sign + limits_.rise, target_ * sign);
    // An exact comparison is enough, because the minimum above yields the target itself once it is
    // reached.
    rising_ = force_ != target_;
  } else {
    force_ -= sign * limits_.fall;
    if (force_ * sign < 0) stepping_.Cancel();
  }
}

}  // namespace quillomar
