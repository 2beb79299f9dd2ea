// The styles of the painted pictures. Backgrounds turn about their middle, so none has an up.
// Their numbers were set by eye.

#include "bake_pictures/styles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace quillomar {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

Light Mix(const Light& from, const Light& to, float share) {
  // The share is not clamped, so one above 1 carries on past `to`: Silk reaches 1.12 on its
  // crests, which makes them slightly brighter and more contrasted.
  return from * (1 - share) + to * share;
}

// Rises smoothly from 0 at `from` to 1 at `to`, which may be the smaller.
float Ramp(float from, float to, float value) {
  // When `from` is the larger, both differences change sign and the ramp falls instead: Ramp(1.9,
  // 0.1, 1) gives -0.9 / -1.8 = 0.5. The two ends must differ, since their gap is the divisor.
  const float t = std::clamp((value - from) / (to - from), 0.F, 1.F);
  return t * t * (3 - 2 * t);
}

// Peaks at 1 for no offset and falls to about 0.37 at `width`, alike on both sides.
float Bell(float offset, float width) { return std::exp(-offset * offset / (width * width)); }
float Length(float x, float y) { return std::sqrt(x * x + y * y); }
// Stays within 0 to 1 for negative values too: -0.25 gives 0.75, so patterns carry on unbroken
// across the axes.
float Fraction(float value) { return value - std::floor(value); }

// Broad patches of the three colours, on which the other styles paint.
Light Wash(const Recipe& recipe, float x, float y) {
  const float body = Ramp(-0.9, 0.9, recipe.noise.Smooth(0.8F * x + 0.4F, 0.8F * y + 0.3F, 1));
  const float accent = Ramp(-0.2, 1.1, recipe.noise.Smooth(0.7F * x + 0.6F, 0.7F * y + 0.5F, 2));
  // Squaring holds middling values down, 0.5 becoming 0.25, so the deep colour keeps its share and
  // the accent never exceeds 0.3.
  return Mix(Mix(recipe.deep, recipe.body, body * body), recipe.accent, 0.3F * accent * accent);
}

// Discs of out-of-focus light, at most one in each cell of a grid of `cells` to the unit.
Light Discs(const Recipe& recipe, float x, float y, float cells, float softness, int layer) {
  const int column = std::floor(x * cells);
  const int row = std::floor(y * cells);
  Light sum;
  // A disc may spill out of its own cell, so the neighbours are searched too. With draws from 0 to
  // 1 its radius is at most 0.5 cells, or 0.7 with the softest rim used here, which never reaches
  // past the next cell.
  for (int j = row - 1; j <= row + 1; ++j) {
    for (int i = column - 1; i <= column + 1; ++i) {
      // Each layer has eight numbers to itself, of which six are used, so layers do not repeat
      // each other's discs. Layers 1 to 3 end below the 100 where Stars begins.
      const auto random = [&](int which) { return recipe.noise.Random(i, j, layer * 8 + which); };
      if (random(0) < 0.45F) continue;
      // Measured in radii of this disc, so 1 is its rim whatever its size.
      const float distance =
          Length(x * cells - i - random(1), y * cells - j - random(2)) / (0.2F + 0.3F * random(3));
      if (distance > 1 + softness) continue;
      // The ramp runs backwards, from full inside the rim to nothing outside it. The second factor
      // makes the rim brighter than the centre, 1 against 0.75, as in a photograph.
      const float disc = Ramp(1 + softness, 1 - softness, distance) * (0.75F + 0.25F * distance);
      sum = sum + Mix(recipe.body, recipe.accent, random(4)) * (disc * (0.25F + random(5)));
    }
  }
  return sum;
}

Light Stars(const Recipe& recipe, float x, float y) {
  constexpr float kCells = 13;
  const int column = std::floor(x * kCells);
  const int row = std::floor(y * kCells);
  const auto random = [&](int which) { return recipe.noise.Random(column, row, 100 + which); };
  // Only the point's own cell is looked at, so the star keeps at least 0.2 from the cell's border.
  // There even the wide halo has faded to almost nothing, and no star is cut off.
  const float distance = Length(x * kCells - column - 0.2F - 0.6F * random(0),
                                y * kCells - row - 0.2F - 0.6F * random(1));
  // The high power leaves a few bright stars among many faint ones: 0.9 gives 0.53, but 0.5 only
  // 0.016.
  const float gain = std::pow(random(2), 6.F);
  return (recipe.accent + Light{0.2, 0.2, 0.2}) *
         (gain * (Bell(distance, 0.028) + 0.1F * Bell(distance, 0.085)));
}

Light Bokeh(const Recipe& recipe, float x, float y) {
  return Wash(recipe, x, y) * 0.7F + Discs(recipe, x, y, 2.1, 0.3, 1) * 0.22F +
         Discs(recipe, x, y, 3.7, 0.08, 2) * 0.2F + Discs(recipe, x, y, 7.3, 0.07, 3) * 0.13F;
}

// How far a point lies across a gently bending flow, whose direction the seed picks.
float Across(const Recipe& recipe, float x, float y, float bend) {
  const float heading = kTurn * recipe.noise.Random(1);
  return x * std::cos(heading) + y * std::sin(heading) +
         bend * recipe.noise.Smooth(0.75F * x + 0.3F, 0.75F * y + 0.6F, 3);
}

// Folds of shining cloth.
Light Silk(const Recipe& recipe, float x, float y) {
  const float across = Across(recipe, x, y, 0.42);
  const float fold = 0.5F + 0.5F * std::sin(15 * across + 3.4F * recipe.noise.Smooth(
                                                                     1.1F * x, 1.1F * y + 0.4F, 5));
  const float shine = Ramp(-0.7, 0.8, recipe.noise.Smooth(1.1F * x, 1.1F * y + 0.5F, 4));
  // The ninth power confines the shine to the crests: a fold of 0.9 keeps 0.39 of it, one of 0.5
  // only 0.002.
  return Mix(recipe.deep, Wash(recipe, x, y) * 0.5F + recipe.body * 0.6F, 0.12F + fold * fold) +
         recipe.accent * (0.35F * shine * std::pow(fold, 9.F));
}

// Sheets of tinted glass that overlap, each with a lit edge.
Light Waves(const Recipe& recipe, float x, float y) {
  constexpr int kSheets = 9;
  const float across = Across(recipe, x, y, 0.2);
  Light light = recipe.deep;
  for (int sheet = 0; sheet < kSheets; ++sheet) {
    // Zero on the sheet's edge and positive on the side it covers. Each edge lies 0.3 further
    // along than the last, so later sheets overlap earlier ones and the loop must run in this
    // order.
    const float past_edge = across + 1.25F - 0.3F * sheet +
                            0.24F * recipe.noise.Smooth(0.8F * x, 0.8F * y + sheet * 0.27F, 5);
    const float cover = Ramp(-0.003, 0.003, past_edge);
    const Light tint = Mix(recipe.body, recipe.accent, 0.3F + 0.3F * std::sin(sheet * 1.1F));
    const Light face = Mix(recipe.deep, tint, 0.1F + 0.75F * std::exp(-7 * std::abs(past_edge))) +
                       recipe.accent * (0.25F * Bell(past_edge, 0.008));
    // The sheets beneath are darkened near the edge before the new one is laid on. Just outside
    // the edge `cover` is 0, so only this shadow shows there.
    light = Mix(light * (1 - 0.45F * Bell(past_edge, 0.07)), face, cover * 0.92F);
  }
  return light;
}

// Curtains of light that stream outwards, as an aurora looks from straight below.
Light Aurora(const Recipe& recipe, float x, float y) {
  Light light = recipe.deep + Wash(recipe, x, y) * 0.2F + Stars(recipe, x, y) * 0.6F;
  const float across = Across(recipe, x, y, 0.3);
  // Repeats the draw that Across makes, so that `along` runs roughly lengthwise down the curtains.
  // Both must use the same number.
  const float heading = kTurn * recipe.noise.Random(1) + 0.4F;
  const float along = y * std::cos(heading) - x * std::sin(heading);
  for (int curtain = 0; curtain < 4; ++curtain) {
    const float height = across + 0.95F - 0.55F * curtain +
                         0.16F * recipe.noise.Clouds(1.7F * along, curtain * 3.3F, 6, 2);
    // Noise that changes fast along the curtain and slowly with height gives upright streaks. The
    // result divides below, so it has to stay above 0.
    const float streaks =
        1 + 0.55F * recipe.noise.Clouds(11 * along, 0.7F * height, 7 + curtain, 3);
    // A crisp foot and a long fading top: the ramp is full by a height of 0.04, while the
    // exponential still leaves 0.37 at 0.22 when `streaks` is 1.
    const float glow = Ramp(-0.07, 0.04, height) * std::exp(-4.5F * std::abs(height) / streaks);
    const float patch = Ramp(-1, 0.6, recipe.noise.Smooth(1.2F * along, curtain + 0.5F, 12));
    light =
        light + Mix(recipe.accent, recipe.body * 2, Ramp(0, 0.3, height)) * (0.55F * glow * patch);
  }
  return light;
}

Light Rays(const Recipe& recipe, float x, float y) {
  const float radius = Length(x, y);
  const float turns = std::atan2(y, x) / kTurn;
  const auto beams = [&](int count) {
    // A full circle spans exactly `count` units of the noise, so the beams join where atan2 jumps
    // from half a turn to minus half a turn. The count must be whole.
    return Ramp(-0.3, 0.6,
                recipe.noise.Tiled(turns * count, 0.4F + 0.2F * radius, count, count, 0));
  };
  const float shafts = (0.65F * beams(17) + 0.35F * beams(43)) * Ramp(0, 0.45, radius);
  return recipe.deep * 0.6F + Wash(recipe, x, y) * 0.35F +
         Mix(recipe.accent * 0.7F, recipe.body, Ramp(0, 0.8, radius)) *
             (shafts * Ramp(1.9, 0.1, radius) + 0.75F * Bell(radius, 0.3)) +
         Discs(recipe, x, y, 9, 0.4, 1) * 0.05F;
}

Light Nebula(const Recipe& recipe, float x, float y) {
  // The gas is sampled at points that other noise has pushed aside, which draws its clouds out
  // into wisps.
  const float drift_x = x + 0.3F * recipe.noise.Clouds(1.4F * x, 1.4F * y, 3, 3);
  const float drift_y = y + 0.3F * recipe.noise.Clouds(1.4F * x, 1.4F * y, 4, 3);
  const float gas = Ramp(-0.6, 0.7, recipe.noise.Clouds(1.3F * drift_x, 1.3F * drift_y, 5, 5));
  const float glow = Ramp(-0.3, 0.8, recipe.noise.Clouds(drift_x + 0.5F, drift_y, 6, 4));
  return Mix(recipe.deep, recipe.body, gas * gas) + recipe.accent * (0.8F * glow * glow * gas) +
         Stars(recipe, x, y);
}

// A whirlpool of ribbons.
Light Swirl(const Recipe& recipe, float x, float y) {
  const float radius = Length(x, y);
  const float twist = recipe.noise.Random(2) < 0.5F ? -0.55F : 0.55F;
  // The twist depends on the radius alone, so each circle still spans one whole turn and the
  // ribbons close.
  const float turns = std::atan2(y, x) / kTurn + twist * std::sqrt(radius);
  const auto ribbons = [&](int count) {
    return Ramp(-0.5, 0.8, recipe.noise.Tiled(turns * count, 0.9F * radius, count, count, 0));
  };
  // Fades the ribbons out towards the middle, where they would all crowd into one point.
  const float open = Ramp(0, 0.35, radius);
  const float broad = ribbons(7);
  return Mix(recipe.deep, recipe.body, broad * open) + Wash(recipe, x, y) * 0.15F +
         recipe.accent * (0.6F * broad * broad * ribbons(31) * open + 0.4F * Bell(radius, 0.2));
}

// Triangular facets, like the face of a cut stone.
Light Facets(const Recipe& recipe, float x, float y) {
  constexpr float kCells = 3.6;
  // Rows are 0.866 of a cell high, the height of an equilateral triangle of side 1, and `u` slants
  // by half a cell a row. Each slanted cell then splits along fu + fv = 1 into two such triangles.
  const float v = y * kCells / 0.866F + 0.3F;
  const float u = x * kCells - v / 2 + 0.3F;
  const float fu = Fraction(u);
  const float fv = Fraction(v);
  const float tilt = recipe.noise.Random(std::floor(u), std::floor(v), fu + fv > 1);
  // Falls to 0 on the nearest side of the triangle, the diagonal included, which lets the next
  // line draw the seams.
  const float edge = std::min({fu, 1 - fu, fv, 1 - fv, std::abs(fu + fv - 1)});
  const float shade = std::lerp(0.9F, 0.35F + tilt * (0.7F + 0.6F * fv), Ramp(0, 0.012, edge));
  const Light wash = Wash(recipe, x, y) + recipe.body * 0.15F;
  return wash * shade + recipe.accent * (0.12F * Bell(Length(x, y), 0.7) * shade * shade);
}

// Soft arms that wind out of the middle, to be laid faintly over a panel.
Light Spiral(const Recipe& recipe, float x, float y) {
  const float radius = Length(x, y);
  // Eight is whole, so the sine meets itself where atan2 jumps. Another whole number changes the
  // count of arms.
  const float arm = std::sin(8 * std::atan2(y, x) - 15 * std::sqrt(radius));
  const Light arms =
      Mix(recipe.deep, Mix(recipe.accent, recipe.body, Ramp(0, 1, radius)), Ramp(-0.5, 0.9, arm));
  return Mix(recipe.accent, arms, Ramp(0, 0.15, radius));
}

// Cloth that repeats without a seam.
Light Felt(const Recipe& recipe, float x, float y) {
  const auto fibres = [&](int across, int down) {
    // Each layer is shifted, or their lattices would all meet along the picture's edge.
    const float shift = recipe.noise.Random(across);
    // The picture is 2 units wide, so halving makes it span exactly `across` by `down` units of
    // noise, and opposite edges match. The shift is constant and leaves that intact.
    return recipe.noise.Tiled((x + shift) / 2 * across, (y + shift) / 2 * down, across, across,
                              down);
  };
  const float nap = 0.1F * fibres(5, 5) + 0.08F * fibres(23, 23) + 0.22F * fibres(71, 211) +
                    0.22F * fibres(223, 67) + 0.2F * fibres(173, 173);
  // The sign picks the colour: -0.2 goes a fifth of the way to the shadows, 0.2 as far to the
  // highlights.
  return nap < 0 ? Mix(recipe.body, recipe.deep, -nap) : Mix(recipe.body, recipe.accent, nap);
}

// Felt under a lamp.
Light Table(const Recipe& recipe, float x, float y) {
  return Felt(recipe, 2 * x, 2 * y) * (0.25F + Bell(Length(x, y), 0.95));
}

// Padded diamonds that repeat without a seam.
Light Quilt(const Recipe& recipe, float x, float y) {
  // Crossing the picture in x adds 1 to this sum and takes 1 from the next, and crossing in y adds
  // 1 to both. The fractions are unchanged, hence no seam.
  const float u = Fraction((x + y + 1) / 2);
  const float v = Fraction((y - x + 1) / 2);
  // The product peaks at 1/16 in the middle of a diamond, so 16 brings it to 1 there, and it is 0
  // along the stitching. The power plumps the padding: 0.36 becomes 0.66.
  const float padding = std::pow(16 * u * (1 - u) * v * (1 - v), 0.4F);
  return Mix(recipe.deep, Mix(recipe.accent, recipe.body, Ramp(0, 1.1, u + v)), padding);
}

struct Style {
  std::string_view name;
  Light (*paint)(const Recipe& recipe, float x, float y);
};

constexpr Style kStyles[] = {
    {"aurora", Aurora}, {"bokeh", Bokeh}, {"facets", Facets}, {"felt", Felt},
    {"nebula", Nebula}, {"quilt", Quilt}, {"rays", Rays},     {"silk", Silk},
    {"spiral", Spiral}, {"swirl", Swirl}, {"table", Table},   {"waves", Waves},
};

}  // namespace

Painter MakePainter(std::string_view style, const Recipe& recipe) {
  const Style* found = std::ranges::find(kStyles, style, &Style::name);
  if (found == std::end(kStyles)) throw std::runtime_error("unknown style " + std::string(style));
  // The painter holds its own copy of the recipe, so it may outlive the caller's.
  return std::bind_front(found->paint, recipe);
}

}  // namespace quillomar
