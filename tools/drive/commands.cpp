/*
 * Turns one line of text into calls on a Driver and a JSON answer. Run cuts the line at its first
 * space, answers dump itself, and looks any other name up in a table that pairs it with a function
 * and, for some, a word count. The functions read what follows the name through Arguments, whose
 * own checks throw std::runtime_error. Execute catches that type alone, so a bad line yields an
 * answer and the driver stays usable.
 */
#include "drive/commands.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "drive/test_player.h"

namespace quillomar {
namespace {

using Json = nlohmann::ordered_json;
using platform::Orientation;

// A day: anything longer is a slip, and would look like a hang.
constexpr double kLongestWaitMs = 24 * 60 * 60 * 1000;
constexpr double kLargestNumber = 1e9;

// What follows the command's name.
class Arguments {
 public:
  // Keeps the text in two forms: whole, for commands whose argument may hold spaces, and split at
  // white space. The stream reads text_, because text has been moved from by then.
  explicit Arguments(std::string text) : text_(std::move(text)) {
    std::istringstream stream(text_);
    for (std::string word; stream >> word;) words_.push_back(word);
  }

  const std::string& whole() const { return text_; }
  size_t count() const { return words_.size(); }

  // Returns the object itself, so that a check can stand in front of the read it guards, as in
  // Exactly(1).Number(0).
  const Arguments& Exactly(size_t expected) const {
    if (count() != expected) {
      throw std::runtime_error("expected " + std::to_string(expected) + " argument(s)");
    }
    return *this;
  }

  // A missing index throws std::out_of_range, which is no std::runtime_error and so would pass
  // through Execute. The count has to be checked before a word is asked for.
  const std::string& word(size_t index) const { return words_.at(index); }

  double Number(size_t index) const {
    const std::string& text = word(index);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole word must be used up, so "12px" fails although from_chars reads 12 from it. The
    // comparison is negated so that "nan", which from_chars accepts, fails as well; infinity fails
    // by the bound.
    if (error != std::errc() || end != text.data() + text.size() ||
        !(std::abs(number) <= kLargestNumber)) {
      throw std::runtime_error(text + " is not a number");
    }
    return number;
  }

  Vec2 Point() const { return {Number(0), Number(1)}; }

 private:
  std::string text_;
  std::vector<std::string> words_;
};

// Whole numbers are written without a point, and the rest with two or three decimals.
Json Rounded(double value) {
  // 12.3456 becomes 12.346, while 2.9996 becomes 3 and is written as an integer. A tiny negative
  // such as -0.0001 rounds to minus zero, which the cast turns into a plain 0.
  const double rounded = std::round(value * 1000) / 1000;
  return rounded == std::floor(rounded) ? Json(static_cast<int64_t>(rounded)) : Json(rounded);
}

Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }

// A picture has no "text" key and a text no "image" key: what an object lacks is left out here,
// whereas the dump's own web, mail and field are written as null.
Json ToJson(const ShownObject& object) {
  Json json;
  if (object.image) json["image"] = *object.image;
  if (object.text) json["text"] = *object.text;
  if (!object.charset.empty()) json["charset"] = object.charset;
  json["x"] = Rounded(object.centre.x);
  json["y"] = Rounded(object.centre.y);
  json["width"] = Rounded(object.size.x);
  json["height"] = Rounded(object.size.y);
  json["scale"] = Rounded(object.scale);
  json["rotation"] = Rounded(object.rotation);
  json["alpha"] = Rounded(object.alpha);
  return json;
}

Json ToJson(const ScreenDump& dump) {
  // The three lists start as empty arrays, so a reader finds them even when nothing is shown,
  // asked or played.
  Json json{{"ok", true},
            {"scene", dump.scene},
            {"clock", Rounded(std::floor(dump.clock))},
            {"width", Rounded(dump.size.x)},
            {"height", Rounded(dump.size.y)},
            {"objects", Json::array()},
            {"alerts", Json::array()},
            {"sounds", Json::array()},
            {"web", OrNull(dump.web)},
            {"mail", OrNull(dump.mail)},
            {"field", OrNull(dump.field)}};
  for (const ShownObject& object : dump.objects) json["objects"].push_back(ToJson(object));
  for (const auto& [title, message, buttons] : dump.alerts) {
    json["alerts"].push_back({{"title", title}, {"message", message}, {"buttons", buttons}});
  }
  for (const auto& [channel, file] : dump.sounds) {
    json["sounds"].push_back({{"channel", channel}, {"file", file}});
  }
  return json;
}

void Wait(Driver& driver, const Arguments& arguments) {
  const double ms = arguments.Exactly(1).Number(0);
  if (ms < 0 || ms > kLongestWaitMs) throw std::runtime_error("wait takes 0 ms to a day");
  driver.Wait(ms);
}

// One word is the name of a picture, and two are the coordinates of a point.
void Tap(Driver& driver, const Arguments& arguments) {
  if (arguments.count() == 1) return driver.Tap(arguments.word(0));
  driver.Tap(arguments.Exactly(2).Point());
}

void Turn(Driver& driver, const Arguments& arguments) {
  static const std::map<std::string, Orientation> kOrientations{
      {"portrait", Orientation::kPortrait},       {"upside-down", Orientation::kPortraitUpsideDown},
      {"landscape", Orientation::kLandscapeLeft}, {"landscape-right", Orientation::kLandscapeRight},
      {"face-up", Orientation::kFaceUp},          {"face-down", Orientation::kFaceDown},
  };
  const auto found = kOrientations.find(arguments.Exactly(1).word(0));
  if (found == kOrientations.end()) throw std::runtime_error("turn to portrait or landscape");
  driver.Turn(found->second);
}

// Takes the whole text as the file name, so a path may contain spaces.
void Shot(Driver& driver, const Arguments& arguments) {
  if (arguments.count() == 0) throw std::runtime_error("expected a file name");
  driver.Shot(arguments.whole());
}

// A word that ends in .png is a picture to wait for; anything else is a word to spell.
void Take(Driver& driver, const Arguments& arguments) {
  const std::string& wanted = arguments.word(0);
  TestPlayer player(driver);
  if (!(wanted.ends_with(".png") ? player.Await(wanted) : player.Spell(wanted))) {
    throw std::runtime_error(wanted + " did not come within reach");
  }
}

struct Command {
  std::string_view name;
  // How many words must follow, if the command does not check that itself.
  std::optional<size_t> words;
  void (*run)(Driver&, const Arguments&);
};

using Args = const Arguments&;
// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// A count of 0 forbids arguments, while {} leaves the check to the command.
constexpr Command kCommands[] = {
    {"wait", {}, Wait},
    {"settle", 0, [](Driver& d, Args) { d.Settle(); }},
    {"tap", {}, Tap},
    {"press", 2, [](Driver& d, Args a) { d.Press(a.Point()); }},
    {"move", 2, [](Driver& d, Args a) { d.Move(a.Point()); }},
    {"release", 0, [](Driver& d, Args) { d.Release(); }},
    {"wheel", 3, [](Driver& d, Args a) { d.Wheel(a.Point(), a.Number(2)); }},
    {"type", {}, [](Driver& d, Args a) { d.Type(a.whole()); }},
    {"answer", {}, [](Driver& d, Args a) { d.Answer(a.whole()); }},
    {"key", 1, [](Driver& d, Args a) { d.Key(a.word(0)); }},
    {"turn", {}, Turn},
    {"suspend", 0, [](Driver& d, Args) { d.SetSuspended(true); }},
    {"resume", 0, [](Driver& d, Args) { d.SetSuspended(false); }},
    {"goto", 1, [](Driver& d, Args a) { d.GoTo(a.word(0)); }},
    {"shot", {}, Shot},
    {"take", 1, Take},
    {"play", 0, [](Driver& d, Args) { TestPlayer(d).PlayLevel(); }},
    {"quit", 0, [](Driver& d, Args) { d.engine().RequestExit(); }},
};

Json Run(Driver& driver, std::string_view line) {
  // Input with CRLF line ends keeps its '\r' after getline, and it would otherwise become part of
  // the name or of the last argument.
  if (line.ends_with('\r')) line.remove_suffix(1);
  const std::string_view name = line.substr(0, line.find(' '));
  // Skips the name and exactly one space, so further spaces stay in whole(). "wait 50" continues
  // at index 5 with "50"; for "settle", which has no space, min gives 6 instead of 7, and substr
  // returns an empty text instead of throwing.
  const Arguments arguments(std::string(line.substr(std::min(name.size() + 1, line.size()))));
  // Stands outside the table because it answers with data and not just "ok". With words after it,
  // it falls through to the unknown commands.
  if (name == "dump" && arguments.count() == 0) return ToJson(driver.Dump());
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    command.run(driver, command.words ? arguments.Exactly(*command.words) : arguments);
    return {{"ok", true}};
  }
  throw std::runtime_error("unknown command: " + std::string(line));
}

}  // namespace

std::string Execute(Driver& driver, std::string_view line) {
  Json answer;
  try {
    answer = Run(driver, line);
  } catch (const std::runtime_error& error) {
    answer = {{"ok", false}, {"error", error.what()}};
  }
  // An indent of -1 keeps the answer on one line. Bytes that are not valid UTF-8, which an error
  // message can echo from the input, are replaced; the default handler would throw here, outside
  // the try block.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillomar
