/*
 * Turns touches into moves of the word game. A touch on a falling object either adds a letter to
 * the word or sets off the object's own effect, while taps on the cross, tick and word shorten,
 * accept or recheck the word. Each check's result goes through ShowCheck to the word row and the
 * sounds, and accepted words are recorded before the word is cleared and listeners are told.
 */
#include "play/word_play.h"

#include <algorithm>

#include "core/helpers.h"

namespace quillomar {
namespace {

constexpr double kButtonDelayMs = 300;

}  // namespace

WordPlay::WordPlay(Scope& scope, Shared& shared, Level& level, PlayViews& views,
                   const WordLists& lists, platform::Random& random)
    : scope_(scope),
      shared_(shared),
      audio_(shared.engine.audio),
      level_(level),
      views_(views),
      random_(random),
      word_(lists, random) {
  // These callbacks capture `this`, so the object must neither move nor be destroyed while the
  // scope can still call them.
  scope.Listen(shared.engine.input.touched,
               [this](const platform::Touch& touch) { touch_screen(touch); });
  scope.Listen(views.word_row.picCross->tapped, [this] { DoCrossTouch(); });
  scope.Listen(views.word_row.picTick->tapped, [this] { DoTickTouch(); });
  scope.Listen(views.word_row.word_tapped, [this] { DoNewWordCheck(); });
}

void WordPlay::touch_screen(const platform::Touch& touch) {
  if (touch.phase != platform::TouchPhase::kBegan || word_.busy() || !level_.running()) return;
  FallingObject* object = views_.field.ObjectAt(touch.position);
  bool taken = object != nullptr;
  // In the bad state a letter goes to TakeSpecial instead, where it explodes like a bomb.
  if (taken && object->kind == ObjectKind::kLetter && !word_.in_bad_state()) {
    taken = TakeLetter(*object);
  } else if (taken) {
    TakeSpecial(*object);
  }
  views_.effects.Ring(touch.position, taken);
}

bool WordPlay::TakeLetter(FallingObject& letter) {
  const WordRow& row = views_.word_row;
  const auto covers = [&](Vec2 button) { return is_in_rect(button, letter.bounds()); };
  const bool on_cross = covers(row.picCross->position);
  const bool on_tick = covers(row.picTick->position);
  // A button counts as covered when its centre lies inside the letter's bounds. If that button is
  // showing, the touch is left to it and the letter stays on the field. A hidden cross or tick
  // does not stop the letter from being taken.
  if (covers(views_.overlay.pause_button_position()) || (on_cross && row.picCross->shown()) ||
      (on_tick && row.picTick->shown())) {
    TickDelay = false;
    return false;
  }
  // The finger is now where a button may appear, so ShowButton has to wait. The flag holds until
  // the next letter is tried, and so also affects checks made through the cross or the word.
  TickDelay = on_cross || on_tick;
  views_.field.TakeLetter(letter);
  Announce(CheckScoreAchievements(shared_.game));
  ShowCheck(word_.Append(letter.letter, shared_.settings.SuggestWord));
  ShowButton(row.picCross, [this] { return !word_.word().empty(); });
  return true;
}

void WordPlay::TakeSpecial(const FallingObject& object) {
  const Node& node = *object.node;
  if (object.kind == ObjectKind::kClock) {
    audio_.Play(channel::kBonus, shared_.sounds.Snd_clockhit);
    level_.TakeClock();
    views_.hud.ShowTimeBonus();
    views_.effects.FlyClock(node.position, node.rotation + 15);
  } else if (object.kind == ObjectKind::kNet) {
    audio_.Play(channel::kBonus, shared_.sounds.Snd_clockhit);
    net_taken.Emit();
  } else if (object.kind == ObjectKind::kBomb || word_.in_bad_state()) {
    Explode(node.position);
  }
  // Removal comes last because the branches above still read the object and its node. It applies
  // to every object that gets here, whatever its kind.
  views_.field.Remove(object.id);
}

void WordPlay::Explode(Vec2 centre) {
  views_.effects.Explosion(centre);
  views_.field.AddBlast(centre);
  level_.TakeBomb();
  views_.hud.ShowPoints();
  audio_.Play(channel::kExplosion, random_.Pick(shared_.sounds.ExplosionSounds));
  // A blast costs the player the whole word, which also ends the bad state.
  ClearWord();
}

void WordPlay::DoCrossTouch() {
  if (!level_.running() || !level_.has_time()) return;
  WordRow& row = views_.word_row;
  // There is no result while bad letters remain. The word is then redrawn one letter shorter, but
  // still marked as refused.
  if (const auto check = word_.RemoveLast(shared_.settings.SuggestWord)) {
    ShowCheck(*check);
    // Replaces the score that ShowCheck has just written, so that an empty word shows nothing
    // instead of 0.
    row.ShowScore(word_.score());
  } else {
    audio_.Play(channel::kStillRefused, shared_.sounds.Snd_zap);
    row.ShowWord(word_.word());
    row.ShowNoMatch();
  }
  if (word_.word().empty()) row.picCross->Hide();
}

void WordPlay::DoNewWordCheck() { ShowCheck(word_.Recheck(shared_.settings.SuggestWord)); }

void WordPlay::ShowCheck(const WordCheck& check) {
  const Sounds& sounds = shared_.sounds;
  WordRow& row = views_.word_row;
  row.ShowWord(word_.word());
  row.ShowCheck(check, word_.score());
  if (!level_.GamePaused) views_.overlay.ShowPauseButton();

  if (check.result == WordCheck::Result::kFound) {
    ShowButton(row.picTick, [this] { return word_.found(); });
    audio_.Play(channel::kWordFound, sounds.Snd_correct);
    return;
  }
  row.picTick->Hide();
  if (check.result == WordCheck::Result::kNoMatch) {
    // A growing word climbs through the hit sounds: three letters play the third, and words longer
    // than the list repeat the last. An empty word is silent.
    audio_.Play(channel::kWordRefused, sounds.Snd_zap);
  } else if (const size_t step = std::min(word_.word().size(), sounds.Snd_Hits.size()); step > 0) {
    audio_.Play(channel::kWordGrows, sounds.Snd_Hits[step - 1]);
  }
}

void WordPlay::ShowButton(const Handle<Image>& button, std::function<bool()> reason) {
  if (!TickDelay) return button->Show();
  // The word may have changed or the level ended during the wait, so `reason` is asked again when
  // the time is up, not now.
  scope_.After(kButtonDelayMs, [this, button, reason = std::move(reason)] {
    if (reason() && !level_.over()) button->Show();
  });
}

void WordPlay::DoTickTouch() {
  if (!level_.running() || !level_.has_time() || !word_.found()) return;
  // A copy, because ClearWord empties the builder's own string before the word is handed to the
  // listeners.
  const std::string word = word_.word();
  const int points = word_.score();
  level_.AcceptWord(word, points);
  shared_.db.AddWord(shared_.game, shared_.language(), word, points, shared_.engine.calendar());

  WordRow& row = views_.word_row;
  if (shared_.settings.DoOnLineLookup) {
    row.FlyToCentre(word, points, [this] { return level_.GamePaused; });
  } else {
    row.FlyAway(word, points);
  }
  audio_.Play(channel::kWordAccepted, shared_.sounds.Snd_tick);
  views_.effects.Stars(views_.hud.score_position());
  views_.effects.FlyClock(row.picTick->position);
  views_.effects.Coins(row.picTick->position, points);
  views_.hud.CountUp(points);
  views_.hud.ShowTimeBonus();

  Announce(CheckScoreAchievements(shared_.game));
  Announce(CheckWordLengthAchievements(shared_.game, word.size()));
  ClearWord();
  word_accepted.Emit(word);
}

void WordPlay::ClearWord() {
  word_.ResetCurrentWord();
  views_.word_row.Clear();
  views_.overlay.ShowPauseButton();
}

void WordPlay::Announce(std::optional<Achievement> achievement) {
  if (!achievement) return;
  // The networks hear of an achievement only if Reach returns true, but the banner and the sound
  // follow in either case.
  if (shared_.achievements.Reach(*achievement)) shared_.networks.Unlock(*achievement);
  views_.banners.Announce(*achievement);
  audio_.Play(channel::kBonus, shared_.sounds.Snd_achievement);
}

}  // namespace quillomar
