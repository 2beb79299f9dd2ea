/*
 * Checks the six help pages and their 38 captions: the order in which beats and buttons bring them
 * up, whether each can be drawn within the page, and whether its pointer lands on the thing it
 * explains. The pointer test plays the script that pictures the pages, keeps a dump of each, and
 * maps pointer positions for six screen sizes back onto those dumps. Captions are numbered
 * straight through the pages, so the tests depend on the pages being taken in order.
 */
#include "drive/commands.h"
#include "game/game_test.h"
#include "platform/display/particles.h"
#include "platform/text/bitmap_text.h"
#include "screens/help/help_messages.h"

namespace quillomar {
namespace {

using HelpTest = GameTest;
using testing::Contains;

// Page 1 holds captions 1 to 8, but its beats go round from 8 to 2, and coming back to it also
// gives 2: caption 1 opens the screen and is not repeated. Where there is no further page, the
// buttons move on one caption instead, as in the steps to 3 and to 26, and on page 6 caption 38 is
// followed by 25.
TEST_F(HelpTest, CaptionsGoRoundTheirPageOnTheBeat) {
  // "n" is Next, "p" is Previous and "." one beat.
  const struct {
    std::string input;
    int page;
    int caption;
  } steps[] = {{"", 1, 1},       {".", 1, 2},
               {"......", 1, 8}, {".", 1, 2},
               {"p", 1, 3},      {"n", 2, 9},
               {"..n", 3, 13},   {"..", 3, 13},
               {"p", 2, 9},      {"nn", 4, 15},
               {"n..", 5, 24},   {"n", 6, 25},
               {"n", 6, 26},     {"............", 6, 38},
               {"n", 6, 25},     {"ppppp", 1, 2}};
  Launch();
  game().GoTo("helpscreen");
  // The pulse peaks at 628 ms and every 2513 ms after, and the caption changes 127 ms later.
  double before_beat = 700;
  for (const auto& [input, page, caption] : steps) {
    for (const char key : input) {
      if (key != '.') {
        game().Tap(key == 'n' ? "NextScene.png" : "PreviousScene.png");
        continue;
      }
      // Waits until 100 ms past before_beat, which is 800 ms for the first beat, after its change
      // at 755, and about 3313 for the second, after 3268. Subtracting the clock allows for the
      // time that taps have taken.
      game().Wait(before_beat + 100 - Look().clock);
      before_beat += 2513.27;
    }
    SCOPED_TRACE(caption);
    EXPECT_TRUE(Shows("bgHelp" + std::to_string(page) + ".jpg"));
    EXPECT_TRUE(Look().FindText(std::string(CaptionText(caption))));
  }

  game().Tap("btncredits.png");
  WaitForScene("credit");
  EXPECT_THAT(game().Dump().sounds, Contains(StartedSound{2, "Snd_whoosh.wav"}));
}

TEST_F(HelpTest, EveryCaptionCanBeDrawnAndFitsAtThePulsesLargest) {
  Launch();
  const auto text = game().engine().stage.native_layer().Add<BitmapText>("FONT12");
  for (int caption = 1; caption <= 38; ++caption) {
    text->SetText(std::string(CaptionText(caption)));
    EXPECT_THAT(text->text(), testing::MatchesRegex("[-A-Z0-9%'.: |]+"));
    // At its largest the caption is a tenth wider than its text, so a width of 581 still fits the
    // 640 of the page and 582 does not.
    EXPECT_LE(text->width() * 1.1, 640) << text->text();
  }
}

// Particles are no objects of the screen, so each emitter that has some in flight stands for them
// as a thing a button wide.
constexpr char kBurst[] = "a burst";

// Walks the groups to any depth. An emitter without particles is passed over, so a burst that has
// died out cannot satisfy a pointer.
void AddBursts(const Group& group, std::vector<ShownObject>& objects) {
  for (const auto& node : group.children()) {
    if (const Group* inner = node->AsGroup()) AddBursts(*inner, objects);
    const auto* emitter = dynamic_cast<const platform::Emitter*>(node.get());
    if (emitter == nullptr || emitter->particle_count() == 0) continue;
    objects.push_back(
        {.image = kBurst, .centre = emitter->ScreenTransform()({}), .size = {128, 128}});
  }
}

// Plays the script that takes the pages' pictures, and keeps what each of them shows.
std::map<int, ScreenDump> PicturedScreens(Driver& game) {
  // A line that begins with this is not executed; a dump is taken in its place. The one digit
  // after it is the page, so "shot bgHelp3" fills pages[3], and the map hands the pages back in
  // ascending order.
  constexpr std::string_view kShot = "shot bgHelp";
  std::map<int, ScreenDump> pages;
  const auto script = platform::ReadFile(QUILLOMAR_SOURCE_DIR "/assets/help/pages.drive");
  platform::ForEachLine(script.value(), [&](std::string_view line) {
    if (line.starts_with(kShot)) {
      ScreenDump& page = pages[line[kShot.size()] - '0'] = game.Dump();
      AddBursts(game.engine().stage.scene_layer(), page.objects);
    } else {
      // A command that failed would leave the wrong screen for the dumps after it, so each has to
      // answer with exactly this.
      EXPECT_EQ(Execute(game, line), R"({"ok":true})") << line;
    }
  });
  return pages;
}

TEST_F(HelpTest, EveryPointerLandsOnItsThingOnEveryScreen) {
  // By page and caption: a picture's file, or how a text begins.
  const std::vector<std::string> things[] = {
      {"play.png", "btnMusic.png", "btnVolume.png", "btnhelp.png", "options.png",
       "btnleaderboard.png", "07095"},
      {"W", "CAT", "tick.png", "cross.png"},
      {"WG", kBurst},
      {"0", "50", "23", "time.png", "bomb.png", "net.png", "pause.png"},
      {"LEVEL TIME", "0M ", "play.png"},
      {"btnPreviousTrack.png", "btnPauseTrack.png", "btnNextTrack.png", "btnNoLoopMusic.png",
       "btnVol3.png", "btnMusicShuffle.png", "btnVol6.png", "btnHome.png", "btnLetterPreview.png",
       "btnRotateBackground.png", "btnSuggestWord.png", "btnNoOnlineLookUp.png", "btnEmail.png",
       "unpause.png"},
  };
  Launch({"--config", QUILLOMAR_SOURCE_DIR "/assets/help/pages.conf"});
  // Caption 1 has no entry in the table. The count goes up before each check, so page 1 covers 2
  // to 8, page 2 covers 9 to 12, and so on.
  int caption = 1;
  for (const auto& [page, pictured] : PicturedScreens(game())) {
    for (const std::string& thing : things[page - 1]) {
      ++caption;
      for (const Vec2 size :
           {Vec2{640, 960}, {960, 640}, {768, 1024}, {1024, 768}, {640, 1136}, {1136, 640}}) {
        const Screen screen(size);
        const Vec2 shown = HelpPageSize(screen) * HelpPageScale(screen);
        // Takes the pointer's distance from the middle of its screen, scales it from the page as
        // shown to 640 x 960, and sets it off from the middle of the pictured screen. With a page
        // shown at 320 x 480, a distance of 10 becomes 20.
        const Vec2 point = pictured.size / 2 + (PointerPosition(caption, screen) - size / 2) *
                                                   Vec2{640 / shown.x, 960 / shown.y};
        // Matches on the start of the name or text, because some texts, such as the clock, go on
        // with figures that vary.
        const auto is_pointed_at = [&](const ShownObject& object) {
          return object.image.value_or(object.text.value_or("")).starts_with(thing) &&
                 object.bounds().Contains(point);
        };
        EXPECT_TRUE(std::ranges::any_of(pictured.objects, is_pointed_at))
            << CaptionText(caption) << " at " << size.x << " x " << size.y;
      }
    }
  }
  // The first caption and 7, 4, 2, 7, 3 and 14 things make 38, so a page that the script did not
  // picture would show here.
  EXPECT_EQ(caption, 38);
}

}  // namespace
}  // namespace quillomar
