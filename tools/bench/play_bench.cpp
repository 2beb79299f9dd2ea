// What play costs, without the drawing. Each figure follows its floor, where it has one.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "dictionary/dictionary_loader.h"
#include "drive/test_player.h"
#include "full_net.h"
#include "play/word_builder.h"
#include "support/temporary_directory.h"

namespace quillomar {
namespace {

using Clock = std::chrono::steady_clock;

// Short enough for the pile to stay as it is.
constexpr int kPileFrames = 120;

// The seed is fixed, so that the floor and the game's own frame are measured from the same start.
LaunchOptions OptionsFor(const TemporaryDirectory& home) {
  return ParseLaunchOptions(Program::kDriver, {"--home", home.path(), "--seed", "1"}).value();
}

// Box2D is tuned for bodies of a few metres, so the game's units are scaled down by the engine's
// own factor.
float Metres(double units) { return static_cast<float>(units / platform::World::kUnitsPerMetre); }

void AddBox(b2World& world, b2BodyType type, const Rect& box, double degrees = 0) {
  b2BodyDef definition;
  definition.type = type;
  definition.position = {Metres(box.centre().x), Metres(box.centre().y)};
  definition.angle = static_cast<float>(platform::Radians(degrees));
  b2PolygonShape shape;
  // Box2D takes half the width and height, measured from the body's centre.
  shape.SetAsBox(Metres(box.width / 2), Metres(box.height / 2));
  b2Fixture* fixture = world.CreateBody(&definition)->CreateFixture(&shape, 1);
  fixture->SetFriction(0);
  fixture->SetRestitution(0.1F);
}

// Fills the net in the real game, copies the resting boxes into a bare Box2D world and times only
// that world's steps. The game serves as a source of positions and does not run during the timing.
void PileStepFloor(benchmark::State& state) {
  const TemporaryDirectory home;
  Driver game(OptionsFor(home));
  FullNet::Fill(game, /*explosions=*/false);
  b2World world({0, 2});
  // Two side walls and a floor whose top is at 827. The floor reaches 320 beyond the 640 wide
  // screen on either side.
  for (const Rect& wall : {Rect{0, 0, 10, 832}, {630, 0, 10, 832}, {-320, 827, 1280, 10}}) {
    AddBox(world, b2_staticBody, wall);
  }
  for (const ShownObject& object : game.Dump().objects) {
    const bool dealt = object.charset == "FONT_FALLING_LETTER" || object.size.x == 192;
    // Objects that are not at full scale are passed over, as their bounds would not be those of a
    // settled body.
    if (dealt && object.size.x > 0 && object.scale > 0.99) {
      AddBox(world, b2_dynamicBody, object.bounds(), object.rotation);
    }
  }
  // The three walls are bodies too, but are not part of the pile.
  state.counters["bodies"] = world.GetBodyCount() - 3;
  // One step is a 60th of a second, with 8 rounds for velocities and 3 for positions.
  for ([[maybe_unused]] auto iteration : state) world.Step(1.0F / 60, 8, 3);
}

// Within three times its floor.
void PileFrame(benchmark::State& state) {
  const TemporaryDirectory home;
  Driver game(OptionsFor(home));
  FullNet::Fill(game, /*explosions=*/false);
  // A whole frame of the engine, without presenting it to a window.
  for ([[maybe_unused]] auto iteration : state) game.engine().RunFrame();
}

// Left to itself the library would choose the count, and could run far past these 120 frames,
// which are two seconds of play.
BENCHMARK(PileStepFloor)->Iterations(kPileFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(PileFrame)->Iterations(kPileFrames)->Unit(benchmark::kMicrosecond);

// The largest of the English lists is that of the words that begin "CO".
WordLists EnglishC() {
  WordLists lists;
  lists.AddLines(
      platform::ReadFile(platform::ExecutableDirectory() / "resources/EnglishC.txt").value());
  return lists;
}

void WordCheckFloor(benchmark::State& state, const std::string& word) {
  std::vector<std::string> entries;
  // The lists are a temporary that is gone after this statement, so the entries are copied into
  // strings of their own.
  EnglishC().SelectWordList(word).ForEach([&](auto entry) { entries.emplace_back(entry); });
  state.counters["words"] = static_cast<double>(entries.size());
  for ([[maybe_unused]] auto iteration : state) {
    // Without this the compiler could drop the count, since nothing uses it.
    benchmark::DoNotOptimize(
        std::ranges::count_if(entries, [&](const auto& entry) { return entry.starts_with(word); }));
  }
}

// Within twice its floor.
void WordCheck(benchmark::State& state, const std::string& word) {
  const WordLists lists = EnglishC();
  platform::Random random(1);
  WordBuilder builder(lists, random);
  // The word is spelled before the timing starts, so the loop measures the recheck alone.
  for (const char letter : word) builder.Append(letter, true);
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(builder.Recheck(true));
}

// Each floor is registered just before the check that it bounds and with the same word, so their
// figures stand next to each other.
BENCHMARK_CAPTURE(WordCheckFloor, all_match, "CO")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WordCheck, all_match, "CO")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WordCheckFloor, few_match, "COAT")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WordCheck, few_match, "COAT")->Unit(benchmark::kMicrosecond);

// No step of English beyond a frame, none of the largest pack beyond 50 ms, and the lists within
// twice their files' size.
void LoadDictionary(benchmark::State& state, Language language) {
  const Path built = platform::ExecutableDirectory();
  const platform::Directories directories{built / "resources", built / "packs/quillomar"};
  // Must be the folder that the loader reads from, because the sizes of its files are taken below.
  const Path& folder =
      language == Language::kEnglish ? directories.resources : directories.documents;
  // Kept outside the loop, so it is the longest step of all iterations, while the memory figure is
  // that of the last one.
  std::chrono::duration<double, std::milli> longest{};
  const auto step = [&](const auto& work) {
    const auto start = Clock::now();
    work();
    longest = std::max<decltype(longest)>(longest, Clock::now() - start);
  };
  for ([[maybe_unused]] auto iteration : state) {
    Dictionary dictionary;
    DictionaryLoader loader(dictionary, language, directories);
    double file_bytes = 0;
    while (!loader.read_all()) {
      // Read before the step, while `next_file` still names the file about to be loaded, and
      // outside it, so that the look at the disk is not timed.
      file_bytes += static_cast<double>(std::filesystem::file_size(folder / loader.next_file()));
      step([&] { loader.LoadDictLetter(); });
    }
    step([&] { loader.FinishDictionary(); });
    state.counters["longest_step_ms"] = longest.count();
    // A ratio: 2 means that the lists take twice the bytes of the files they came from.
    state.counters["memory_to_files"] = dictionary.lists.capacity_bytes() / file_bytes;
  }
}

BENCHMARK_CAPTURE(LoadDictionary, English, Language::kEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadDictionary, Slovenian, Language::kSlovenian)->Unit(benchmark::kMillisecond);

// The frame of the tap on the tick, with its row and its achievement saved. Within a frame.
void AcceptWord(benchmark::State& state) {
  // Declared before the game, so that the folder is removed only after the game has closed.
  const TemporaryDirectory home;
  Driver game(OptionsFor(home));
  game.GoTo("loading");
  game.Wait(5000);
  TestPlayer player(game);
  for ([[maybe_unused]] auto iteration : state) {
    // Starting a game and spelling the word take far longer than the tap, so the clock stands
    // still until the tick is due.
    state.PauseTiming();
    game.GoTo("mainmenu");
    // The same game number each time, so that every iteration is dealt the same game.
    game.application().shared().game.GameSeed = GameNumber::Of(2107);
    game.application().shared().game.BeginGame();
    game.GoTo("play");
    if (!player.Spell("CAT")) state.SkipWithError("the letters did not come");
    state.ResumeTiming();
    game.Tap("tick.png");
  }
}

// Without a fixed count the library would repeat until the taps alone added up to its minimum
// time, with the whole untimed setup before each.
BENCHMARK(AcceptWord)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillomar
