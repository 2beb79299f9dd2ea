/*
 * Runs the spare helpers on small inputs, many of them edge cases, inside a test engine. The
 * fixture is made afresh for each test and supplies the loop, the input, the resources and the
 * stage. Tests that depend on events or time drive the engine through Send and Wait and then look
 * at what the helper changed.
 */
#include "core/spare_helpers.h"

#include "core/helpers.h"
#include "core/ouya_controller.h"
#include "data/tables.h"
#include "platform/display/image.h"
#include "platform/engine_test.h"
#include "platform/physics/world.h"

namespace quillomar {
namespace {

using namespace std::string_literals;
using platform::Key;
using platform::KeyPhase;
using platform::Touch;
using platform::TouchPhase;
using ::testing::ElementsAre;

using SpareHelpersTest = platform::EngineTest;

TEST_F(SpareHelpersTest, Text) {
  // A line feed is sent as CR LF and read back as a line feed, and é is two UTF-8 bytes. Decoding
  // takes lower-case hex digits too and leaves broken escapes such as %zz and %4 as they are.
  EXPECT_EQ(url_encode("a b&é\n"), "a+b%26%C3%A9%0D%0A");
  EXPECT_EQ(url_decode("a+b%26%c3%A9%0D%0A%zz%4"), "a b&é\n%zz%4");
  // The s suffix keeps the NUL in the string, where a plain literal would end before it. It comes
  // out as a backslash and the digit 0.
  EXPECT_EQ(addslashes("'\"\\\0"s), R"(\'\"\\\0)");
  EXPECT_THAT(split("a \t b c"), ElementsAre("a", "b", "c"));
  EXPECT_TRUE(endswith("word", ""));
}

TEST_F(SpareHelpersTest, Containers) {
  std::vector list{1, 2, 3, 2};
  // The steps build on each other: 1 2 3 2 loses its first 2, then its front 1, which leaves 3 2.
  EXPECT_TRUE(table::erase_first(list, 2));
  EXPECT_EQ(table::shift(list), 1);
  EXPECT_THAT(table::reverse(list), ElementsAre(2, 3));
  EXPECT_FALSE(in_table(list, 1));

  std::map<int, int> into{{1, 1}, {2, 2}};
  // An injected value replaces the one under the same key, and keys not mentioned stay.
  table::inject(into, {{2, 0}, {3, 3}});
  EXPECT_EQ(table::count(into), 3);
  EXPECT_EQ(into[2], 0);
}

TEST_F(SpareHelpersTest, ARecordThatIsSharedIsCopiedAndPrintedOnce) {
  using Pointer = std::shared_ptr<Record>;
  const auto inner = std::make_shared<Record>(Record{{{"x", "1"}}});
  // The copy makes a new inner record, but one for both entries, so sharing inside the original is
  // kept.
  const auto twin = copy(std::make_shared<Record>(Record{{{"a", inner}, {"b", inner}}}));
  EXPECT_NE(std::get<Pointer>(twin->entries["a"]), inner);
  EXPECT_EQ(twin->entries["a"], twin->entries["b"]);

  ::testing::internal::CaptureStdout();
  // The body of the shared record is printed under a alone; b gets just the word table.
  print_r(*twin);
  print_matrix({{"1", "2"}, {"3"}}, ",");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "[a] => table\n(\n       [x] => 1\n)\n[b] => table\n1,2,\n3,\n");
}

TEST_F(SpareHelpersTest, Geometry) {
  // Segments that touch at an end point meet. The next pair would meet at (2, 2) only if the
  // second segment were longer, and the last pair is parallel.
  EXPECT_EQ(intersection({0, 0}, {4, 4}, {0, 4}, {2, 2}), (Vec2{2, 2}));
  EXPECT_FALSE(intersection({0, 0}, {4, 4}, {0, 4}, {1, 3}));
  EXPECT_FALSE(intersection({0, 0}, {4, 4}, {0, 1}, {4, 5}));
  const Vec2 points[] = {{9, 9}, {1, 2}};
  EXPECT_EQ(find_nearest({0, 0}, points), points[1]);
  // A point too far away is not found at all, even if it is the nearest.
  EXPECT_FALSE(find_nearest({2e5, 0}, points));
  // The right edge counts as on screen and the left edge does not.
  EXPECT_TRUE(onscreen({640, 1}, {640, 960}));
  EXPECT_FALSE(onscreen({0, 1}, {640, 960}));
  EXPECT_FALSE(is_in_circle({3, 4}, {0, 0}, 5));
}

TEST_F(SpareHelpersTest, AFingerTurnsANodeALittleAtATime) {
  const auto dial = AddBox({0, 0, 200, 200});
  finger_rotate(scope_, dial);
  // The finger goes a quarter turn around the centre at (100, 100) and ends outside the box, yet
  // this one move turns the node by just 2.5.
  Send({Touch{TouchPhase::kBegan, {190, 100}}, Touch{TouchPhase::kMoved, {100, 400}}});
  EXPECT_EQ(dial->rotation, 2.5);
}

TEST_F(SpareHelpersTest, AForceRampPushesForAWhileAndThenLetsGo) {
  platform::World world(scope_, {});
  platform::Body body(world, AddBox({-15, -15, 30, 30}), {});
  ForceRamp ramp(engine_.loop, body, {.maximum = 3, .rise = 1, .fall = 2});
  // The -50 gives the direction but not the strength: the force climbs by 1 to the maximum of 3,
  // then drops by 2. The wait outlasts the push, so a force that never ended would show as a
  // higher speed.
  ramp.MyapplyForce(-50, {0, 0});
  Wait(1000);
  // Forces of 1, 2, 3 and 1 newtons, each for a frame, on a kilogram.
  EXPECT_NEAR(body.velocity().x, -7.0 / 60 * platform::World::kUnitsPerMetre, 0.01);
}

TEST_F(SpareHelpersTest, OutlinesAreScaledAfreshAndTheSpinnerHasItsFrames) {
  // The scaled outline is asked for first, so a scale written into shared data would spoil the
  // full-size one read next.
  EXPECT_EQ(physicsData(engine_.resources, 0.5).get("0").at(0).shape.at(0), 15.25);
  EXPECT_EQ(physicsData(engine_.resources).get("0").at(0).shape.at(0), 30.5);

  const auto frame = getSpriteSheetData(engine_.resources, "cdSpin").frames.at(3);
  EXPECT_EQ(layer().Add<Image>("cdSpin.png", frame)->size(), (Vec2{128, 128}));
  EXPECT_EQ(img_size(engine_.stage, "cdSpin.png"), (Vec2{250, 250}));
}

TEST_F(SpareHelpersTest, TheControllerNamesItsButtonsWhileItListens) {
  OuyaController controller(engine_.loop, engine_.input);
  std::vector<std::string> heard;
  // Phase and player are optional: a repeat carries no phase, and a key without a player has no
  // name. The controller also renames keys, so buttonB is heard as a and a as back.
  controller.setListener([&](const ControllerEvent& event) {
    heard.push_back(event.buttonName + " " + event.phase.value_or("-") + " " +
                    event.playerName.value_or("-"));
  });
  Send({Key{"buttonB", KeyPhase::kDown, "one"}, Key{"a", KeyPhase::kUp},
        Key{"left", KeyPhase::kRepeat}});
  controller.removeListener();
  Send({Key{"buttonA"}});

  EXPECT_THAT(heard, ElementsAre("a pressed one", "back released -", "left - -"));
}

}  // namespace
}  // namespace quillomar
