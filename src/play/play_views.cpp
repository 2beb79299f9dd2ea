/*
 * The game screen's views are built in the stacked groups of one parent, and placed together
 * whenever the layout has to be worked out. Sizes, seeds and level settings are drawn from the
 * shared state at construction, so the level must have been stepped on before this runs.
 */
#include "play/play_views.h"

#include "core/charsets.h"

namespace quillomar {
namespace {

constexpr double kImpulsePerLevel = 0.25;

double BannerRoom(const Shared& shared) {
  if (!shared.switches.ShowAds) return 0;
  return shared.flags.isApple ? 1 : 1.36;
}

}  // namespace

// The order of the members in the struct, not of this list, decides the order in which the groups
// are added and thus the stacking.
PlayViews::Layers::Layers(Group& view)
    : backdrop(*view.Add<Group>()),
      field(*view.Add<Group>()),
      effects(*view.Add<Group>()),
      words(*view.Add<Group>()),
      hud(*view.Add<Group>()),
      overlay(*view.Add<Group>()),
      top(*view.Add<Group>()),
      pause_button(*view.Add<Group>()) {}

PlayViews::PlayViews(Scope& scope, Group& view, Shared& shared, const Level& level, Dealer& dealer)
    : layers(view),
      backdrop(scope, layers.backdrop, shared.screen,
               BackgroundNumber(shared.RandomNumbers, shared.game.GameSeed.value),
               shared.engine.random.Next()),
      field(scope, layers.field, shared.screen, dealer,
            {.letter_charset = CharsetName(Font::kFallingLetter, shared.language()),
             .gravity = static_cast<double>(shared.game.GameSpeed),
             .impulse = shared.game.level * kImpulsePerLevel}),
      effects(scope, layers.effects, shared.screen, shared.engine.random.Next()),
      word_row(scope, layers.words, shared.screen, shared.language(),
               shared.switches.UseSystemFonts),
      hud(scope, layers.hud, shared.screen, shared.game, level),
      banners(scope, layers.hud, shared.screen, shared.language()),
      overlay(scope, layers.pause_button, layers.overlay, shared),
      marquee(layers.top, shared.screen, shared.language(), BannerRoom(shared)),
      look_up(scope, layers.top, shared) {
  // Every view has to exist by now, because the placement reaches each of them but the marquee,
  // whose next row tells the hud where to begin.
  SetUpGameScreenPlacements();
}

void PlayViews::SetUpGameScreenPlacements() {
  backdrop.Layout();
  field.Layout();
  word_row.Layout();
  hud.Layout(marquee.next_row());
  banners.Layout();
  overlay.Layout();
  look_up.Layout();
}

}  // namespace quillomar
