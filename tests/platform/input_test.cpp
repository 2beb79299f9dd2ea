/*
 * Sends touches, keys and typed text into the engine and checks who hears them, and in what order.
 * The fixture's listeners and those a test adds append to one log, and Heard() hands that log over
 * and leaves it empty, so an expectation covers only what came since the last call. The tests go
 * from overlapping buttons and stacked alerts to a text field and scene changes.
 */
#include "platform/display/image.h"
#include "platform/engine_test.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Log = std::vector<std::string>;

class InputTest : public EngineTest {
 protected:
  InputTest() {
    scope_.Listen(engine_.input.touched, [this](const Touch& touch) {
      if (touch.phase == TouchPhase::kBegan) log_.emplace_back("screen");
    });
    scope_.Listen(engine_.input.keys, [this](const Key& key) {
      log_.push_back(key.name);
      return true;
    });
  }

  Handle<Node> AddButton(const std::string& name, const Rect& rect) {
    const auto button = AddBox(rect);
    scope_.Listen(button->tapped, [this, name] { log_.push_back(name); });
    return button;
  }
  Log Heard() { return std::exchange(log_, {}); }

  Log log_;
};

TEST_F(InputTest, ATapGoesToTheFrontmostShownListenerAndItsTouchToTheScreenToo) {
  AddButton("behind", {0, 0, 100, 100});
  const auto front = AddButton("in front", {0, 0, 100, 100});
  AddBox({0, 0, 100, 100});

  Tap({50, 50});
  EXPECT_THAT(Heard(), ElementsAre("screen", "in front"));
  front->Hide();
  Tap({50, 50});
  EXPECT_THAT(Heard(), ElementsAre("screen", "behind"));
}

TEST_F(InputTest, FingersAreToldApartAndADragIsNoTap) {
  AddButton("left", {0, 0, 300, 300});
  AddButton("right", {340, 0, 300, 300});

  // Finger 1 goes 200 down before it lifts and so drags, while finger 2 goes 5 sideways and still
  // taps. Both end inside the button they began on, so only the distance tells them apart.
  Send({Touch{TouchPhase::kBegan, {50, 50}, 1}, Touch{TouchPhase::kBegan, {400, 50}, 2}});
  Send({Touch{TouchPhase::kEnded, {50, 250}, 1}, Touch{TouchPhase::kEnded, {405, 50}, 2}});

  EXPECT_THAT(Heard(), ElementsAre("screen", "screen", "right"));
}

TEST_F(InputTest, AlertsTakeAllInputNewestFirstAndCloseWithTheirScope) {
  AddButton("button", engine_.stage.bounds());
  scope_.Listen(engine_.alerts.opened,
                [this](bool open) { log_.emplace_back(open ? "opened" : "all closed"); });
  Scope owner(engine_.loop);
  for (const std::string name : {"first", "second", "third", "fourth"}) {
    engine_.alerts.Show(owner, {name, "", {"Yes", "No"}},
                        [this, name](size_t button) { log_.push_back(name + "YN"[button]); });
  }

  // The fourth alert is on top. This tap reaches neither the screen listener nor the button, the
  // next answers the fourth with "No", "back" closes the third without calling its callback, and
  // "enter" picks the second's first button.
  Tap({10, 10});
  Tap(engine_.alerts.FindButton("No").value());
  Send({Key{"back"}, Key{"enter"}});
  EXPECT_THAT(Heard(), ElementsAre("opened", "fourthN", "secondY"));

  owner.End();
  EXPECT_FALSE(engine_.alerts.any_open());
  engine_.RunFrame();
  Tap({10, 10});
  EXPECT_THAT(Heard(), ElementsAre("all closed", "screen", "button"));

  engine_.alerts.Show(scope_, {"last"}, [this](size_t) { log_.emplace_back("answered"); });
  Send({Key{"enter"}});
  EXPECT_THAT(Heard(), ElementsAre("opened", "all closed", "answered"));
}

TEST_F(InputTest, AFieldEditsWholeCharactersAndTakesNoLineBreak) {
  const auto field = engine_.keyboard.OpenField(scope_, {{0, 0, 640, 100}, "old", 40});
  scope_.Listen(field->submitted, [this](const std::string& text) { log_.push_back(text); });
  engine_.keyboard.Focus(field);

  // Typing replaces "old" and drops the line break, which leaves "Zoéñx" with the cursor at its
  // end. Left and backspace take out "ñ", left and delete take out "é", and "ë" goes in between
  // "Zo" and "x".
  Send({TypedText{"Zoé\nñx"}, Key{"left"}, Key{"backspace"}, Key{"left"}, Key{"delete"},
        TypedText{"ë"}, Key{"enter"}});
  EXPECT_THAT(Heard(), ElementsAre("Zoëx"));

  // The field takes the first "back" and lets go of the keyboard, so "lost" goes nowhere and the
  // second "back" reaches the fixture's listener.
  Send({Key{"back"}, TypedText{"lost"}, Key{"back"}});
  EXPECT_EQ(field->text(), "Zoëx");
  EXPECT_THAT(Heard(), ElementsAre("back"));
}

class LoggingScene : public Scene {
 public:
  LoggingScene(Stage& stage, const std::string& picture, Log& log)
      : Scene(stage), name_(picture.substr(0, picture.find('.'))), log_(log) {
    Note("built");
    view().Add<Image>(picture, 100);
    scope().After(1000, [this] { Note("rang"); });
  }
  ~LoggingScene() override { Note("gone"); }
  void Enter() override { Note("entered"); }
  void Exit() override { Note("left"); }

 private:
  void Note(const std::string& event) { log_.push_back(name_ + " " + event); }

  std::string name_;
  Log& log_;
};

TEST_F(InputTest, AChangeOfSceneRunsItsEventsInOrderTakesNoInputAndFreesTheOldPictures) {
  SceneManager& scenes = engine_.scenes;
  for (const std::string picture : {"coin.png", "bomb.png"}) {
    scenes.Register(picture, [=, this] {
      return std::make_unique<LoggingScene>(engine_.stage, picture, log_);
    });
  }
  for (const Effect effect :
       {Effect::kZoomOutIn, Effect::kCrossFade, Effect::kSlideRight, Effect::kFlip}) {
    scenes.GoTo("coin.png");
    Wait(900);
    // Held weakly, so that the test does not itself keep the picture loaded.
    const std::weak_ptr coin = engine_.stage.textures().Get("coin.png");
    Heard();

    scenes.GoTo("bomb.png", effect);
    // Asked for while a change is under way, this one is ignored: the lists below show no way back
    // to coin.
    scenes.GoTo("coin.png");
    EXPECT_THAT(Heard(), IsEmpty());
    Tap({10, 10});
    Send({Key{"back"}});
    Wait(300);
    EXPECT_THAT(Heard(), ElementsAre("coin left", "bomb built"));
    Wait(200);
    EXPECT_THAT(Heard(), ElementsAre("coin gone", "bomb entered"));
    EXPECT_EQ(layer().children().at(0)->ScreenTransform()({5, 7}), (Vec2{5, 7}));
    EXPECT_TRUE(coin.expired());
  }
  // The engine belongs to the base class and outlives log_, while a scene writes "gone" to log_ as
  // it is destroyed, so the scenes have to go first.
  scenes.Clear();
}

}  // namespace
}  // namespace platform
