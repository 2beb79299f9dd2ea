/*
 * Drives the game with random moves until the frame count is reached, going back to the main menu
 * at intervals to show that each place can be left. A move mostly starts from a fresh dump or a
 * random point and acts through the driver; some hand over to the test player. A callback on the
 * game's loop draws the stage and notes scenes and levels meanwhile. Moves come from one random
 * sequence, so a change in the order or number of draws changes what a seed does.
 */
#include "monkey/monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace quillomar {
namespace {

using platform::Touch;
using platform::TouchPhase;

constexpr int kMovesBetweenTripsHome = 600;
constexpr int kMostStepsHome = 200;
// Drawing is where a broken node would show, but not every frame needs it.
constexpr int kFramesPerPicture = 10;

// Each switch takes one draw in this order, so a new one anywhere but at the end changes what a
// seed gives those after it.
constexpr const char* kSwitches[] = {
    "--landscape",      "--language-support",     "--multiplayer-version", "--show-ads",
    "--social-support", "--show-in-app-purchase", "--use-system-fonts",    "--release-build"};
constexpr const char* kKeys[] = {"back", "back", "back", "enter", "backspace", "left", "x"};
constexpr const char* kTexts[] = {"",      "2107",   "-1e9",      "nan",      "99999.9",
                                  "a|b\n", "' OR 1", "Zoë & A=B", "\xff\xc3", "{}%s"};

}  // namespace

std::vector<std::string> Monkey::OptionsFor(uint64_t seed) {
  const std::vector<NamedDevice> devices = NamedDevices();
  // The date is fixed so that runs do not depend on the clock. Seed 1000 ends the discovery
  // address in 4 and 1, as 1000 / 250 = 4 and 1000 % 250 + 1 = 1; the addresses repeat after 62500
  // seeds.
  std::vector<std::string> options{
      fmt::format("--seed={}", seed), "--date=2026-12-31T23:50:00", "--user-name=Monkey",
      fmt::format("--device={}", devices[seed % devices.size()].name),
      // So that monkeys that run side by side do not meet in the lobby.
      fmt::format("--discovery-address=127.77.{}.{}", seed / 250 % 250, seed % 250 + 1)};
  platform::Random random(seed);
  for (const char* name : kSwitches) {
    options.push_back(fmt::format("{}={}", name, random.Between(0, 1) == 1));
  }
  return options;
}

// The inverted seed keeps the moves from repeating the draws that chose the switches. The callback
// holds `this`, so the monkey must stay where it was built.
Monkey::Monkey(Driver& game, uint64_t seed)
    : game_(game), random_(~seed), scope_(game.engine().loop) {
  scope_.EachFrame([this] {
    // Scenes and levels are noted on these frames only, so a scene that lasts under ten frames can
    // be missed.
    if (game_.engine().loop.frame() % kFramesPerPicture != 0) return;
    game_.engine().stage.Draw();
    scenes_seen_.insert(scene());
    highest_level_ = std::max(highest_level_, game_.application().shared().game.level);
  });
}

void Monkey::Run(int64_t frames) {
  // The count is checked between moves, so a long move can run past it. Starting at 1 puts the
  // first trip home after move 600.
  for (int moves = 1; game_.engine().loop.frame() < frames; ++moves) {
    Move();
    // Answers that came whenever they liked would make the run unrepeatable.
    game_.Settle();
    if (moves % kMovesBetweenTripsHome == 0) FindTheWayHome();
  }
  for (const std::string& name : game_.engine().resources.missing()) {
    throw std::runtime_error(name + " is missing");
  }
}

void Monkey::Move() {
  // Each bound less the one before is a move's share in percent: 75 is not below 70 but is below
  // 76, so it drags, as 6 rolls in 100 do.
  const int roll = random_.Between(0, 99);
  if (roll < 40) return TapSomething();
  if (roll < 50) return game_.Tap(Somewhere());
  if (roll < 70) return game_.Wait(random_.Between(0, 700));
  if (roll < 76) return Drag();
  if (roll < 78) return game_.Wheel(Somewhere(), random_.Between(-9, 9));
  if (roll < 82) return Type();
  if (roll < 87) return game_.Key(random_.Pick(kKeys));
  if (roll < 91) return game_.Turn(static_cast<platform::Orientation>(random_.Between(0, 5)));
  if (roll < 98) return PlayAWhile();
  if (roll < 99) {
    game_.SetSuspended(true);
    TapSomething();
    return game_.SetSuspended(false);
  }
  // Some scenes have no way in.
  if (scene() != "play") game_.GoTo(random_.Pick(game_.engine().scenes.names()));
}

void Monkey::TapSomething() {
  const ScreenDump screen = game_.Dump();
  if (!screen.alerts.empty()) return game_.Answer(random_.Pick(screen.alerts.back().buttons));
  if (screen.objects.empty()) return;
  const ShownObject& object = random_.Pick(screen.objects);
  // Pictures of the screen take so long that they would crowd out everything else.
  if (object.image == "btnEmail.png" && random_.Between(0, 9) > 0) return;
  for (int taps = random_.Between(1, 2); taps > 0; --taps) game_.Tap(object.centre);
}

void Monkey::Drag() {
  platform::Input& input = game_.engine().input;
  game_.Press(Somewhere());
  // A second finger, numbered 1, bypasses the driver. It must be ended or cancelled below, or it
  // would stay down after the move.
  input.Queue(Touch{TouchPhase::kBegan, Somewhere(), 1});
  for (int steps = random_.Between(0, 8); steps > 0; --steps) game_.Move(Somewhere());
  input.Queue(
      Touch{random_.Between(0, 1) ? TouchPhase::kEnded : TouchPhase::kCancelled, Somewhere(), 1});
  game_.Release();
}

void Monkey::Type() {
  const ScreenDump screen = game_.Dump();
  if (screen.field && screen.alerts.empty()) game_.Type(random_.Pick(kTexts));
}

void Monkey::PlayAWhile() {
  const ScreenDump screen = game_.Dump();
  if (screen.scene != "play") {
    TapIfShown(screen, "play.png");
    return;
  }
  const Language language = game_.application().shared().language();
  // The exchange stores the new language and yields the old one. A player knows only the words of
  // the language it was built in, so a change needs a new one; otherwise it is kept, which saves
  // reading its word files again.
  if (std::exchange(player_language_, language) != language || !player_) player_.emplace(game_);
  TapIfShown(screen, "unpause.png");
  for (int turns = 40; turns > 0 && scene() == "play"; --turns) player_->PlayWord();
}

// By the ways that the screens themselves offer.
void Monkey::FindTheWayHome() {
  for (int step = 0; step < kMostStepsHome; ++step) {
    const ScreenDump screen = game_.Dump();
    if (screen.scene == "mainmenu") return;
    // The taps happen inside the second condition, home before play, and back is pressed only if
    // neither was shown. While "Close" shows, neither is tried.
    if (!screen.alerts.empty()) {
      game_.Key("enter");
    } else if (screen.FindText("Close") != nullptr ||
               !(TapIfShown(screen, "btnHome.png") || TapIfShown(screen, "play.png"))) {
      game_.Key("back");
    }
    game_.Wait(500);
  }
  throw std::runtime_error("there is no way out of " + scene());
}

bool Monkey::TapIfShown(const ScreenDump& screen, const std::string& picture) {
  const ShownObject* shown = screen.FindImage(picture);
  if (shown != nullptr) game_.Tap(shown->centre);
  return shown != nullptr;
}

Vec2 Monkey::Somewhere() {
  // Reaches 5% past every edge: a width of 1000 gives x from -50 to 1050. The braces guarantee
  // that x is drawn before y, which a function call's arguments would not.
  return game_.engine().stage.size() * Vec2{random_.Real(-0.05, 1.05), random_.Real(-0.05, 1.05)};
}

}  // namespace quillomar
