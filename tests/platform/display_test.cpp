/*
 * Builds small scenes and judges them by what comes out: captured pixels, the batches and vertices
 * of the draw list, or the state of nodes after frames and input. Most tests run on the headless
 * engine of EngineTest, adding nodes to its scene layer and sampling the screen with ColorsAt. The
 * DrawListTest and BitmapTest cases need no engine and check the arithmetic of cutting and
 * stacking directly. Where two ways of drawing must look alike, both are captured and compared
 * pixel by pixel.
 */
#include <array>
#include <cstring>
#include <numeric>
#include <random>

#include "platform/display/image.h"
#include "platform/display/particles.h"
#include "platform/display/scroll_view.h"
#include "platform/display/tween.h"
#include "platform/engine_test.h"
#include "platform/text/bitmap_text.h"
#include "platform/text/system_text.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class DisplayTest : public EngineTest {
 protected:
  // Each point's colour, with its components rounded to none, half or full: "F80" is orange.
  std::vector<std::string> ColorsAt(const std::vector<Vec2>& points) {
    const Bitmap screen = engine_.window.Capture(engine_.stage);
    std::vector<std::string> colors;
    for (const Vec2 point : points) {
      // Points must be whole numbers: a y of 0.5 would move the index by half a row. An x past the
      // width reads from the next row, while an index past the last pixel makes at() throw.
      const auto pixel = screen.pixels.at(static_cast<size_t>(point.y * screen.width + point.x));
      // Adding 64 before dividing rounds to the nearest step: 0 to 63 give '0', 64 to 191 give '8'
      // and 192 to 255 give 'F'.
      const auto digit = [](int component) { return "08F"[(component + 64) / 128]; };
      colors.push_back({digit(pixel.red), digit(pixel.green), digit(pixel.blue)});
    }
    return colors;
  }

  // Only "A" has a glyph. It and the blank are 10 wide, and a line is 20 high.
  Handle<BitmapText> AddText(const std::string& text, const TextStyle& style = {}) {
    Charset charset{.image = "coin.png", .line_height = 20, .blank_advance = 10};
    charset.glyphs['A'] = Charset::Glyph{{0, 0, 10, 20}, {0, 0, 10, 20}, 10};
    engine_.stage.charsets().Register("test", charset);
    const auto node = layer().Add<BitmapText>("test", text, style);
    node->position = {320, 480};
    return node;
  }
};

TEST_F(DisplayTest, FillsStackingAndRoundCornersReachThePixels) {
  // An upward fill starts at the bottom, so y = 398 shows the red, y = 2 the blue and the middle
  // half of each.
  AddBox({0, 0, 100, 400}, {{1, 0, 0}, {0, 0, 1}, Fill::Direction::kUp});
  AddBox({200, 0, 100, 100}, {{0, 1, 0}})->alpha = 0.5;
  // Added after the green box but sent behind it. At x = 250 the half-clear green lies over red,
  // "880", and at x = 350 the red stands alone.
  AddBox({200, 0, 200, 100}, {{1, 0, 0}})->ToBack();
  // The corner's circle is centred on (80, 580). The point (5, 505) is about 106 from there,
  // beyond the radius of 80, and stays black, while (5, 600) lies on the straight part of the
  // edge.
  AddBox({0, 500, 200, 200})->corner_radius = 80;

  EXPECT_THAT(ColorsAt({{50, 2}, {50, 200}, {50, 398}, {250, 50}, {350, 50}, {5, 505}, {5, 600}}),
              ElementsAre("00F", "808", "F00", "880", "F00", "000", "FFF"));
}

TEST_F(DisplayTest, AnAdditivePictureBrightensAndASnapshotOutlivesItsGroup) {
  const auto group = layer().Add<Group>();
  group->Add<Rectangle>(Vec2{}, Color{1, 0, 0})->Place({0, 0, 100, 100});
  // Centred on the group's origin, the picture reaches only to 40, so it adds green to the red at
  // (20, 20) but not at (70, 70).
  const auto light = group->Add<Image>(Bitmap{1, 1, {{.green = 255, .alpha = 255}}}, Vec2{80, 80});
  light->blend = Blend::kAdd;
  EXPECT_THAT(ColorsAt({{20, 20}, {70, 70}}), ElementsAre("FF0", "F00"));

  const auto snapshot = layer().Add<Snapshot>(*group);
  snapshot->position = {320, 480};
  // Half a turn about the middle of the stage takes (20, 20) to (620, 940) and (70, 70) to (570,
  // 890).
  snapshot->rotation = 180;
  // With the group gone and a frame run, the colours found below can come only from the snapshot.
  group.Remove();
  engine_.RunFrame();
  EXPECT_THAT(ColorsAt({{20, 20}, {620, 940}, {570, 890}}), ElementsAre("000", "FF0", "F00"));
}

TEST_F(DisplayTest, PicturesOfOneFileShareABatchAndThoseOffTheScreenCostNothing) {
  // Each picture is 100 wide and centred on its x. Those at 0, 300 and 640 reach into the 640 wide
  // stage, while 700 begins at 650 and -100 ends at -50, which leaves three quads of six vertices.
  for (const double x : {0, 300, 640, 700, -100}) {
    layer().Add<Image>("coin.png", 100)->position = {x, 10};
  }
  const DrawList list = engine_.stage.Draw();
  EXPECT_THAT(list.batches(), SizeIs(1));
  EXPECT_THAT(list.vertices(), SizeIs(3 * 6));
}

TEST_F(DisplayTest, ANodeCanBeRemovedFromInsideItsOwnCallbacks) {
  const auto group = layer().Add<Group>();
  const auto button = group->Add<Rectangle>(Vec2{200, 200});
  std::vector<std::string> heard;
  scope_.Listen(button->touched, [&](const Touch&) {
    // Removes the button while its own signal is still calling this listener. The handle must turn
    // false at once, and the captured state must remain usable for the next line.
    group.Remove();
    heard.emplace_back(button ? "still there" : "gone");
  });
  scope_.Listen(button->tapped, [&] { heard.emplace_back("tapped"); });
  Animate(scope_, button, {.ms = 100, .alpha = 0.5}, [&] { heard.emplace_back("arrived"); });

  Tap({10, 10});
  // Twice the length of the animation, so its "arrived" would have been heard if it had outlived
  // its node. The tap ends in the same frame as the touch that removes the button, and must stay
  // silent too.
  Wait(200);

  EXPECT_THAT(heard, ElementsAre("gone"));
  EXPECT_THAT(layer().children(), IsEmpty());
}

TEST_F(DisplayTest, TextBreaksAtBarsAndWrapsAtBlanksButNeverInsideAWord) {
  // Widths are 10 a character against a limit of 55. "AA AA" takes 50 and a third word would make
  // 80, so it wraps; the eight letters of the fourth case stay on one line of 80. In the last case
  // each of the five bytes counts 10, the two bytes of the accented letter included.
  const std::pair<std::string, std::vector<double>> cases[] = {
      {"", {0}},
      {"AA||A", {20, 0, 10}},
      {"AA AA AA", {50, 20}},
      {"AAAAAAAA A", {80, 10}},
      {"A\xC3\xA9?A", {50}},
  };
  for (const auto& [text, widths] : cases) {
    const auto node = AddText(text, {.wrap_width = 55});
    std::vector<double> found(node->line_count());
    for (size_t line = 0; line < found.size(); ++line) found[line] = node->LineWidth(line);
    EXPECT_EQ(found, widths) << text;
    // Empty lines count as well: "AA||A" is 60 high, and an empty text still has one line of 20.
    EXPECT_EQ(node->height(), 20 * widths.size()) << text;
  }
}

TEST_F(DisplayTest, AGlyphsRimContrastsWithItsTint) {
  // A ring over a disc: the middle is all rim.
  Charset charset{.image = "ring.png", .rim_image = "coin.png", .line_height = 200};
  charset.glyphs['O'] = Charset::Glyph{{0, 0, 256, 256}, {0, 0, 200, 200}, 200};
  engine_.stage.charsets().Register("ringed", charset);
  AddBox(engine_.stage.bounds(), {{1, 0, 0}});
  const auto text = layer().Add<BitmapText>("ringed", "O?");
  text->position = {100, 100};

  // A light tint must get a black rim and the dark blue below a white one. The second point shows
  // the backdrop both times, since '?' has no glyph.
  text->SetTint({1, 1, 0});
  EXPECT_THAT(ColorsAt({{100, 100}, {300, 100}}), ElementsAre("000", "F00"));
  text->SetTint({0, 0, 1});
  EXPECT_THAT(ColorsAt({{100, 100}, {300, 100}}), ElementsAre("FFF", "F00"));
}

TEST_F(DisplayTest, WhatAnOpaquePictureHidesNeedNotBeDrawnButAllAroundAndInFrontStillShows) {
  const Bitmap green{1, 1, {{.green = 255, .alpha = 255}}};
  AddBox(engine_.stage.bounds(), {{1, 0, 0}});
  // Covers 100.25 to 400.75 both ways, so its edges fall inside pixels. If the covered area were
  // rounded outwards too far, the backdrop would be missing at 99 or 401.
  const auto upright = layer().Add<Image>(green, Vec2{300.5, 300.5});
  upright->anchor = {0, 0};
  upright->position = {100.25, 100.25};
  const auto faint = layer().Add<Image>(green, Vec2{150, 150});
  faint->position = {525, 175};
  faint->alpha = 0.5;
  const auto turned = layer().Add<Image>(green, Vec2{200, 200});
  turned->position = {450, 600};
  // The turned square reaches about 141 from its centre along the axes. (360, 510) lies inside its
  // bounding box but outside the square, so the red must still be drawn there.
  turned->rotation = 45;
  // Round, with clear corners.
  layer().Add<Image>("coin.png", 200)->position = {150, 750};
  // Lies in front of the opaque picture, so the picture must hide only what is behind it.
  AddBox({300, 300, 50, 50});

  EXPECT_THAT(
      ColorsAt({{200, 200},
                {325, 325},
                {99, 250},
                {401, 250},
                {250, 99},
                {250, 401},
                {525, 175},
                {450, 600},
                {360, 510},
                {55, 655},
                {630, 950}}),
      ElementsAre("0F0", "FFF", "F00", "F00", "F00", "F00", "880", "0F0", "F00", "F00", "F00"));
}

TEST_F(DisplayTest, PlainRectanglesLaidOverEachOtherColourEachPixelOnceAndLookTheSame) {
  struct Layer {
    Rect area;
    Fill fill;
  };
  const Layer layers[] = {
      {{0, 100, 640, 760}, {{0.9, 0.2, 0.5}, {0.1, 0.6, 0.3}, Fill::Direction::kUp}},
      {{40, 0, 560, 960}, {{0.02, 0.01, 0.08, 0.72}}},
      {{10, 300, 620, 2000}, {kWhite.WithAlpha(0.01)}},
      {{100, 500, 200, 100}, {{0.3, 0.3, 0.9}, {0.9, 0.9, 0.1}, Fill::Direction::kRight}},
      {{0, 0, 640, 120}, {{0.4, 0.7, 0.2}}},
  };
  // Each in a batch of its own, as they would be with something else between them. Their clips
  // differ by too little to change a pixel.
  double trim = 0;
  for (const auto& [area, fill] : layers) {
    const auto apart = layer().Add<Group>();
    // The trim grows with each layer, giving heights of 959.99, 959.98 and so on. No two clips are
    // equal, which keeps the batches apart.
    apart->clip = Rect{0, 0, 640, 960 - (trim += 0.01)};
    apart->Add<Rectangle>(Vec2{}, fill)->Place(area);
  }
  EXPECT_THAT(engine_.stage.Draw().batches(), SizeIs(std::size(layers)));
  const Bitmap layered = engine_.window.Capture(engine_.stage);
  layer().RemoveChildren();
  engine_.RunFrame();
  // The same rectangles without clips share one batch, which is where overlapping ones are cut
  // into pieces.
  for (const auto& [area, fill] : layers) AddBox(area, fill);
  EXPECT_THAT(engine_.stage.Draw().batches(), SizeIs(1));
  const Bitmap cut = engine_.window.Capture(engine_.stage);

  // One rounding where there were several.
  int most = 0;
  for (size_t i = 0; i < cut.pixels.size(); ++i) {
    const Bitmap::Pixel a = layered.pixels[i];
    const Bitmap::Pixel b = cut.pixels[i];
    // Keeps the largest difference of any colour component over the whole picture, so a single
    // wrong pixel is enough to fail.
    most = std::max(
        {most, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
  }
  EXPECT_LE(most, 2);
}

// Lays random rectangles on a small grid and works out separately, cell by cell, what each should
// show. The vertices are then read back as pieces, counting how often each cell is drawn and in
// which colour.
TEST(DrawListTest, PlainRectanglesLaidOverEachOtherAreCutIntoPiecesThatNeverOverlap) {
  // Whole cells, so that every piece is made of them.
  constexpr int kSide = 16;
  constexpr int kLists = 2000;
  // The fixed seed gives the same lists on every run, so a failure can be repeated.
  std::mt19937 random(7);
  const auto below = [&](int end) { return static_cast<int>(random() % end); };
  int overlapping_lists = 0;
  int covered_cells = 0;
  int drawn_cells = 0;
  int wrong_colours = 0;
  for (int list_number = 0; list_number < kLists; ++list_number) {
    DrawList list({0, 0, kSide, kSide});
    // What each cell shows of all that is laid on it, alpha multiplied in.
    std::vector<std::array<double, 4>> expected(kSide * kSide);
    std::vector<bool> covered(kSide * kSide);
    for (int count = 2 + below(2); count > 0; --count) {
      const int left = below(kSide - 1);
      const int top = below(kSide - 1);
      // The size is drawn from what is left of the side, so the area never leaves the grid: with
      // left = 14 the width is 1 or 2.
      const Rect area{static_cast<double>(left), static_cast<double>(top),
                      1.0 + below(kSide - left), 1.0 + below(kSide - top)};
      // Most are opaque.
      const double alpha = below(4) == 0 ? 0.5 : 1;
      const Color color{below(256) / 255.0, below(256) / 255.0, below(256) / 255.0, alpha};
      list.AddQuad({}, area, {color});
      for (int y = top; y < area.bottom(); ++y) {
        for (int x = left; x < area.right(); ++x) {
          std::array<double, 4>& cell = expected[y * kSide + x];
          const std::array<double, 4> laid{color.red * alpha, color.green * alpha,
                                           color.blue * alpha, alpha};
          // Lays a colour over the cell with alpha multiplied in. An opaque one replaces the cell
          // entirely; at alpha 0.5 half of the old value stays, so over an opaque cell the alpha
          // is 0.5 + 0.5 * 1 = 1.
          for (size_t c = 0; c < cell.size(); ++c) cell[c] = laid[c] + (1 - alpha) * cell[c];
          covered[y * kSide + x] = true;
        }
      }
    }
    ASSERT_THAT(list.batches(), SizeIs(1));
    std::vector<int> drawn(kSide * kSide);
    const std::vector<DrawList::Vertex>& vertices = list.vertices();
    // Each piece is two triangles of six vertices, of which the first and the third are opposite
    // corners.
    for (size_t first = 0; first + 5 < vertices.size(); first += 6) {
      const DrawList::Vertex& top_left = vertices[first];
      const DrawList::Vertex& bottom_right = vertices[first + 2];
      for (auto y = static_cast<int>(top_left.y); y < bottom_right.y; ++y) {
        for (auto x = static_cast<int>(top_left.x); x < bottom_right.x; ++x) {
          ++drawn[y * kSide + x];
          const std::array<double, 4>& cell = expected[y * kSide + x];
          for (size_t c = 0; c < cell.size(); ++c) {
            // The fills are plain, so one vertex speaks for its whole piece. A difference of 1 is
            // allowed for rounding to whole steps of 255.
            wrong_colours += std::abs(top_left.color[c] - cell[c] * 255) > 1;
          }
        }
      }
    }
    overlapping_lists += std::ranges::any_of(drawn, [](int times) { return times > 1; });
    covered_cells += static_cast<int>(std::ranges::count(covered, true));
    drawn_cells += static_cast<int>(std::accumulate(drawn.begin(), drawn.end(), 0));
  }
  EXPECT_EQ(overlapping_lists, 0);
  // As no cell is drawn twice, equal totals mean that no covered cell was left out. A cell drawn
  // outside the rectangles would also show up as a wrong colour, because nothing is expected
  // there.
  EXPECT_EQ(drawn_cells, covered_cells);
  EXPECT_EQ(wrong_colours, 0);
}

TEST(BitmapTest, APictureOverAnotherAddsItsLightUpToWhiteAtMost) {
  // Puts red first, whereas the pixel itself holds blue first, so the expected arrays below read
  // red, green, blue, alpha.
  const auto components = [](const Bitmap::Pixel& pixel) {
    return std::array<int, 4>{pixel.red, pixel.green, pixel.blue, pixel.alpha};
  };
  const struct {
    Bitmap::Pixel top;
    Bitmap::Pixel below;
    std::array<int, 4> both;
  } cases[] = {
      {{.blue = 60, .green = 30, .red = 0, .alpha = 128}, {100, 100, 100, 255}, {49, 79, 109, 255}},
      // Light: colour with no alpha.
      {{.blue = 200, .green = 50, .red = 0, .alpha = 0},
       {100, 100, 100, 255},
       {100, 150, 255, 255}},
  };
  for (const auto& [top, below, both] : cases) {
    EXPECT_EQ(components(Bitmap{1, 1, {top}}.Over(Bitmap{1, 1, {below}}).pixels.at(0)), both);
  }
}

TEST(BitmapTest, ARimOfAnotherSizeThanItsFillIsLeftOut) {
  const Bitmap::Pixel clear{};
  const Bitmap::Pixel white{255, 255, 255, 255};
  const Bitmap fill{2, 1, {clear, white}};
  const auto alphas = [](const Bitmap& stacked) {
    std::vector<int> found(stacked.pixels.size());
    std::ranges::transform(stacked.pixels, found.begin(),
                           [](const Bitmap::Pixel& pixel) { return pixel.alpha; });
    return found;
  };
  // Where the fill is clear the rim shows, and the fill covers what is black under it.
  EXPECT_THAT(alphas(StackOverRim(fill, Bitmap{2, 1, {white, white}})),
              ElementsAre(255, 255, 255, 0));
  EXPECT_THAT(alphas(StackOverRim(fill, Bitmap{3, 1, {white, white, white}})),
              ElementsAre(0, 255, 0, 0));
  // This rim has as many pixels as the fill but another shape, so comparing pixel counts would not
  // be enough to reject it.
  EXPECT_THAT(alphas(StackOverRim(fill, Bitmap{1, 2, {white, white}})), ElementsAre(0, 255, 0, 0));
}

TEST_F(DisplayTest, APictureThatCannotBeMadeHidesNothingBehindIt) {
  AddBox(engine_.stage.bounds(), {{1, 0, 0}});
  // No texture can have no width.
  const Bitmap broken{0, 1, {{.green = 255, .alpha = 255}}};
  // Would cover the sampled point if it could be drawn. Were it counted as an opaque cover, the
  // red behind it would be skipped and the point left black.
  layer().Add<Image>(broken, Vec2{400, 400})->position = {320, 480};
  EXPECT_THAT(ColorsAt({{320, 480}}), ElementsAre("F00"));
}

TEST_F(DisplayTest, TheClearPartsOfAPictureAreLeftUndrawnWithoutChangingAPixel) {
  // Clear but for a bright corner, whose filtered edge spreads the furthest when drawn large.
  Bitmap corner{64, 64, std::vector<Bitmap::Pixel>(64 * 64)};
  // Fills 13 columns and 15 rows at the lower left; the rest of the 64 by 64 pixels stays clear.
  for (int y = 49; y < 64; ++y) {
    for (int x = 0; x < 13; ++x) corner.pixels[y * 64 + x] = {255, 200, 100, 255};
  }
  AddBox(engine_.stage.bounds(), {{0.2, 0.3, 0.6}});
  const auto large = layer().Add<Image>(corner, Vec2{512, 512});
  large->position = {300, 300};
  const auto small = layer().Add<Image>(corner, Vec2{9, 9});
  small->position = {500, 700};
  const auto turned = layer().Add<Image>(corner, Vec2{200, 200});
  turned->position = {300, 800};
  turned->rotation = 30;

  // The first picture uploads the texture, and only then is its clear part known.
  const Bitmap whole = engine_.window.Capture(engine_.stage);
  const Bitmap trimmed = engine_.window.Capture(engine_.stage);
  ASSERT_EQ(whole.pixels.size(), trimmed.pixels.size());
  // Compares all four bytes of each pixel with no tolerance, because trimming may only leave out
  // what adds nothing.
  EXPECT_EQ(std::memcmp(whole.pixels.data(), trimmed.pixels.data(), whole.pixels.size() * 4), 0);
  // The large one reaches only a little further than its corner.
  const DrawList list = engine_.stage.Draw();
  ASSERT_THAT(list.batches(), SizeIs(4));
  // Batch 0 is the backdrop and batch 1 the large picture. Its corner, drawn eight times as large,
  // takes about 104 by 120, far below the limit of a quarter of 512 by 512, or 65536.
  const Rect& reach = list.batches()[1].reach;
  EXPECT_LT(reach.width * reach.height, 512 * 512 / 4);
}

TEST_F(DisplayTest, ARimAndAShadowDrawnOnceLookAsCopiesOfTheLineWould) {
  constexpr double kFontSize = 100;
  constexpr double kRimWidth = 4;
  constexpr int kCopies = 12;
  const Fill gradient{{1, 0.8, 0}, {0.6, 0, 0.4}, Fill::Direction::kUp};
  const std::pair<Color, Vec2> cases[] = {{kWhite, {}}, {kBlack, {}}, {kWhite, {6, 5}}};
  AddBox(engine_.stage.bounds(), {{0.2, 0.3, 0.6}});
  for (const auto& [rim, shadow] : cases) {
    // As it used to be drawn: the shadow, then the rim as copies of the line in a small circle.
    const auto copies = layer().Add<Group>();
    const auto add_line = [&](Vec2 at, const Fill& fill) {
      const auto line = copies->Add<SystemText>("Rig 07", kFontSize);
      line->position = at;
      line->fill = fill;
    };
    const auto add_rimmed = [&](Vec2 at, const Color& color) {
      for (int copy = 0; copy < kCopies; ++copy) {
        // Twelve copies stand 30 degrees apart, each moved by the rim's width from the line's own
        // place.
        add_line(at + Heading(360.0 * copy / kCopies) * kRimWidth, {color});
      }
    };
    // The shadow is a rimmed line as well, all in black, and must be added first to lie beneath
    // the line.
    if (shadow != Vec2{}) {
      add_rimmed(Vec2{320, 480} + shadow, kBlack);
      add_line(Vec2{320, 480} + shadow, {kBlack});
    }
    add_rimmed({320, 480}, rim);
    add_line({320, 480}, gradient);
    const Bitmap expected = engine_.window.Capture(engine_.stage);
    // The copies have to go before the single line is captured, or it would be compared with
    // itself on top of them.
    copies.Remove();
    const auto line = layer().Add<SystemText>("Rig 07", kFontSize);
    line->position = {320, 480};
    line->fill = gradient;
    line->rim = rim;
    line->SetRimWidth(kRimWidth);
    line->SetShadow(shadow);
    const Bitmap drawn = engine_.window.Capture(engine_.stage);
    line.Remove();

    // Filtering the rim once, rather than each copy, moves the colour of some edge pixels a little.
    int inked = 0;
    int apart = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) {
      const Bitmap::Pixel a = expected.pixels[i];
      const Bitmap::Pixel b = drawn.pixels[i];
      const int difference = std::max(
          {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
      // The backdrop's blue is 0.6 * 255 = 153, so a pixel with any other blue has been touched by
      // the text, its rim or its shadow.
      inked += a.blue != 153;
      apart += difference > 24;
    }
    // Guards the comparison below: with hardly any text drawn, two nearly empty pictures would
    // agree.
    EXPECT_GT(inked, 10000);
    // A rim a tenth thinner puts five times as many apart.
    EXPECT_LT(apart, inked / 25) << "rim " << rim.red << ", shadow " << shadow.x;
  }
}

TEST_F(DisplayTest, AnEmitterKeepsItsRateAndItsParticlesOutliveIt) {
  const auto emitter = layer().Add<Emitter>(scope_, 1);
  emitter->position = {320, 480};
  emitter->looping = true;
  emitter->Attach({.image = "spark.png", .size = 8, .life_ms = 1000}, 20, 2000);
  Wait(500);
  // Attaching alone must release nothing before the emitter is started.
  EXPECT_EQ(emitter->particle_count(), 0);

  emitter->Start();
  Wait(5000);
  // At 20 a second and a life of 1000 ms, as many die as are born once the first second is over,
  // which keeps about 20 alive.
  EXPECT_NEAR(emitter->particle_count(), 20, 1);
  emitter->Stop();
  Wait(500);
  // Half a life after the stop, the older half has died and nothing has replaced it. The tolerance
  // of 1 allows for births that fall on either side of a frame.
  EXPECT_NEAR(emitter->particle_count(), 10, 1);
}

TEST_F(DisplayTest, AScrollViewFollowsTheFingerGlidesOnAndStopsAtItsEnds) {
  const auto view = layer().Add<ScrollView>(scope_);
  view->Layout({0, 0, 640, 960}, 2000, 0);

  Send({Touch{TouchPhase::kBegan, {300, 500}}, Touch{TouchPhase::kMoved, {300, 470}}});
  // While the finger is down, the offset follows it exactly: 30 up gives -30.
  EXPECT_EQ(view->offset(), -30);
  Send({Touch{TouchPhase::kEnded, {300, 470}}});
  Wait(3000);
  // The glide after release must carry the content much further than the 30 that the finger moved.
  EXPECT_LT(view->offset(), -200);

  Send({Wheel{{300, 500}, -50}});
  // Offsets run from 0 at the top down to the view's height less the content's, here -1040. Both
  // turns of the wheel ask for more than that range and must stop at its ends.
  EXPECT_EQ(view->offset(), 960 - 2000);
  Send({Wheel{{300, 500}, 50}});
  EXPECT_EQ(view->offset(), 0);
}

TEST_F(DisplayTest, AScrollViewReachesWhatLiesBelowItsSpacer) {
  const auto view = layer().Add<ScrollView>(scope_);
  view->content().Add<Rectangle>()->Place({0, 2900, 100, 100});
  view->content().Add<Group>()->Add<Rectangle>()->Place({0, 1500, 100, 100});
  // Hides the rectangle at 2900, the first child, which must then not count towards the content's
  // height.
  view->content().children().front()->Hide();
  view->Layout({0, 0, 640, 960}, 1000, 0);

  Send({Wheel{{300, 500}, -50}});
  // The nested rectangle ends at 1500 + 100 = 1600, beyond the 1000 given to Layout, so the lowest
  // offset is -640.
  EXPECT_EQ(view->offset(), 960 - 1600);
}

}  // namespace
}  // namespace platform
