/*
 * Checks the baked JSON tables against the sheets they describe and against what the game expects
 * of them. Glyph and frame tables both become lists of rectangles, which ExpectSoundLayout tests
 * on the sheet's pixels. The outlines are flat lists of coordinates and are tested by geometry
 * alone.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/letter_code.h"
#include "pictures/baked_picture.h"

namespace quillomar {
namespace {

using nlohmann::json;

SDL_Rect Rectangle(const json& row) { return {row["x"], row["y"], row["width"], row["height"]}; }

// The inner rectangle is inside when joining it to the outer one leaves the outer unchanged. An
// empty one passes as well, but HasInk then finds nothing in it.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  SDL_Rect both;
  SDL_UnionRect(&outer, &inner, &both);
  return SDL_RectEquals(&both, &outer);
}

bool HasInk(const BakedPicture& sheet, const SDL_Rect& area) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      // Only alpha counts, so a dark glyph is ink too, while a faint glow is not.
      if (sheet.at(x, y).a > 200) return true;
    }
  }
  return false;
}

// Each rectangle lies inside the sheet, holds a picture and overlaps no other.
void ExpectSoundLayout(const BakedPicture& sheet, const std::vector<SDL_Rect>& rectangles) {
  const SDL_Rect bounds = sheet.bounds();
  for (size_t i = 0; i < rectangles.size(); ++i) {
    // Has to stop the check here, because HasInk would otherwise read pixels outside the sheet.
    ASSERT_TRUE(Contains(bounds, rectangles[i])) << i;
    EXPECT_TRUE(HasInk(sheet, rectangles[i])) << i;
    for (size_t j = 0; j < i; ++j) {
      // Rectangles that merely share an edge do not intersect.
      EXPECT_FALSE(SDL_HasIntersection(&rectangles[i], &rectangles[j])) << i << " and " << j;
    }
  }
}

void ExpectGlyphTable(const std::string& name, Language language, int line_height,
                      int digit_advance) {
  SCOPED_TRACE(name);
  const json table = ReadBakedTable(name);
  EXPECT_EQ(table["common"]["lineHeight"], line_height);
  std::string codes;
  std::vector<SDL_Rect> rectangles;
  for (const json& glyph : table["chars"]) {
    const char code = glyph["id"].get<int>();
    codes += code;
    // A space has no picture to check, but its code must still be in the table.
    if (code == ' ') continue;
    const SDL_Rect area = rectangles.emplace_back(Rectangle(glyph));
    const int advance = glyph["xadvance"];
    // The glyph's middle may be at most 1 from the middle of its advance. With an advance of 89, a
    // glyph 71 wide at offset 9 is exact: 9 + 35.5 = 44.5.
    EXPECT_NEAR(glyph["xoffset"].get<int>() + area.w / 2.0, advance / 2.0, 1) << code;
    if (code >= '0' && code <= '9') {
      // Equal advances keep a number's width the same while its digits change.
      EXPECT_EQ(advance, digit_advance) << code;
    } else if (code == 'H') {
      EXPECT_NEAR(glyph["yoffset"].get<int>() + area.h / 2.0, line_height / 2.0, 1);
    }
  }
  std::string wanted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789%'-.: ";
  // A language's special letters take the codes from 'a' on, so three of them add a, b and c.
  for (size_t i = 0; i < SpecialLetters(language).size(); ++i) wanted += static_cast<char>('a' + i);
  // Order is free, but a missing, extra or repeated code fails.
  EXPECT_THAT(codes, testing::UnorderedElementsAreArray(wanted));
  ExpectSoundLayout(BakedPicture(table["info"]["file"]), rectangles);
  // The rim sheet has no table of its own here and must fit the same rectangles.
  ExpectSoundLayout(BakedPicture(name + "_rim.png"), rectangles);
}

TEST(GlyphTables, HoldEveryLetterOfTheirLanguageCentred) {
  for (Language language : kLanguages) {
    const std::string name = "font_" + LanguageKey(language);
    ExpectGlyphTable(name, language, 169, 89);
    // The English name has no underscore before "Small", unlike the others.
    ExpectGlyphTable(name + (language == Language::kEnglish ? "Small" : "_Small"), language, 51,
                     27);
  }
}

TEST(GlyphTables, DrawTheTurkishDotOnThePlainI) {
  const json glyphs = ReadBakedTable("font_Turkish")["chars"];
  const auto top = [&](const char* letter) {
    return std::ranges::find_if(glyphs, [&](const json& row) { return row["letter"] == letter; })
        ->value("yoffset", 0);
  };
  EXPECT_EQ(top("a"), top("H"));
  EXPECT_LT(top("I"), top("H") - 10);
}

TEST(FrameTables, HoldTheirFramesInTheOrderThatTheGameCountsOnAndWithinTheirCells) {
  const std::string led = "0123456789A{BCDEFGHIJKLMNO{PQRSTU{VWXYZ'*@():,$.!-%+?;#/_";
  const std::pair<std::string, std::string> sheets[] = {
      {"font_LED_Big_Green", led},
      {"font_LED_Big_Red", led},
      {"font_LED_Big_Blue", led},
      {"font_LED_Big_Grey", led},
      {"font_LED_Big_Purple", led},
      {"font_Headings", "12345678"},
      {"cdSpin", "loading1.pngloading2.pngloading3.pngloading4.png"},
  };
  for (const auto& [name, order] : sheets) {
    SCOPED_TRACE(name);
    const json table = ReadBakedTable(name);
    std::string names;
    std::vector<SDL_Rect> rectangles;
    for (const json& frame : table["frames"]) {
      names += frame["name"];
      rectangles.push_back(Rectangle(frame["textureRect"]));
      // A character that overhung its cell would be cut off where its text meets the screen's edge.
      if (!name.starts_with("font_")) continue;
      const SDL_Rect cell{0, 0, frame["spriteSourceSize"]["width"],
                          frame["spriteSourceSize"]["height"]};
      EXPECT_TRUE(Contains(cell, Rectangle(frame["spriteColorRect"]))) << frame["name"];
    }
    // The names are joined in table order, so a swapped, missing or extra frame changes the
    // string.
    EXPECT_EQ(names, order);
    ExpectSoundLayout(BakedPicture(name + ".png"), rectangles);
  }
}

// True when every corner turns the same way.
bool IsConvex(const std::vector<double>& shape) {
  // The index wraps round, so the last corners can look ahead to the first ones.
  const auto at = [&](size_t i) { return shape[i % shape.size()]; };
  size_t clockwise = 0;
  for (size_t i = 0; i < shape.size(); i += 2) {
    // The cross product of the two edges that meet at the next corner; x values stand at even
    // places and y at odd ones. For the square 0,0 1,0 1,1 0,1 each turn is 1, so the count is 4,
    // half of the 8 numbers. A corner that lies on a straight line gives 0 and is refused.
    const double turn = (at(i + 2) - at(i)) * (at(i + 5) - at(i + 3)) -
                        (at(i + 3) - at(i + 1)) * (at(i + 4) - at(i + 2));
    if (turn == 0) return false;
    clockwise += turn > 0;
  }
  return clockwise == 0 || clockwise == shape.size() / 2;
}

TEST(Outlines, ArePolygonsThatThePhysicsAccepts) {
  const json outlines = ReadBakedTable("shapes");
  for (char digit = '0'; digit <= '9'; ++digit) {
    for (const json& fixture : outlines.at(std::string(1, digit))) {
      const std::vector<double> shape = fixture["shape"];
      // Three to eight corners, two numbers each. IsConvex counts on whole pairs, so this comes
      // first.
      ASSERT_THAT(shape.size(), testing::AnyOf(6, 8, 10, 12, 14, 16)) << fixture["shape"];
      EXPECT_TRUE(IsConvex(shape)) << fixture["shape"];
    }
  }
}

}  // namespace
}  // namespace quillomar
