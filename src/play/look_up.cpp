/*
 * Opens a word's page on the current site and opens it again when the site or the layout changes.
 * The word is kept from Open for those later requests, and the shared flag tells whether there is
 * a page to reopen.
 */
#include "play/look_up.h"

#include <algorithm>

#include "core/charsets.h"
#include "platform/text/bitmap_text.h"
#include "play/overlay_layout.h"

namespace quillomar {

LookUp::LookUp(Scope& scope, Group& layer, Shared& shared)
    : scope_(scope),
      screen_(shared.screen),
      web_(shared.engine.web),
      sites_(shared.services, shared.language()),
      CurrentSearchSite(shared.settings.CurrentSearchSite),
      currentlyShowingWebPopUp(shared.currentlyShowingWebPopUp),
      show_ads_(shared.switches.ShowAds),
      labels_(layer.Add<Group>()),
      Txt_SearchSite(labels_->Add<BitmapText>(CharsetName(Font::kText))),
      Txt_LookUpStatus(labels_->Add<BitmapText>(CharsetName(Font::kText))) {
  for (const auto& label : {Txt_SearchSite, Txt_LookUpStatus}) {
    scope.Listen(label->tapped, [this] { DoSearchSiteTouch(); });
  }
  // Starts closed, which also clears the shared flag.
  Close();
}

void LookUp::Open(const std::string& word) {
  LastAcceptedWord = word;
  currentlyShowingWebPopUp = true;
  labels_->Show();
  DoDefinitionLookUp();
}

void LookUp::Close() {
  web_.Close();
  currentlyShowingWebPopUp = false;
  labels_->Hide();
}

void LookUp::Layout() {
  Txt_SearchSite->position = {screen_.screenW / 2, screen_.screenH - screen_.btnSize / 1.5};
  Txt_LookUpStatus->position = {screen_.screenW / 2, screen_.screenH - screen_.btnSize / 3};
  if (currentlyShowingWebPopUp) DoDefinitionLookUp();
}

void LookUp::DoDefinitionLookUp() {
  ShowSiteName();
  web_.Show(scope_, sites_.AddressOf(CurrentSearchSite, LastAcceptedWord),
            PageFrame(screen_, show_ads_), [this](bool is_error) {
              if (!is_error) page_requested.Emit();
            });
}

void LookUp::DoSearchSiteTouch() {
  // Sites are numbered from 1: with five of them, 4 leads to 5 and 5 back to 1. CurrentSearchSite
  // refers to the setting itself, so the choice is stored there.
  CurrentSearchSite = CurrentSearchSite % kSearchSiteCount + 1;
  DoDefinitionLookUp();
}

void LookUp::ShowSiteName() {
  Txt_SearchSite->SetText(ToLetterCode(Language::kEnglish, sites_.NameOf(CurrentSearchSite)));
  const double between_buttons = screen_.screenW - 2 * screen_.btnSize;
  // Shrinks a long name but never enlarges a short one: with 300 free, a width of 400 gives 0.75
  // and 200 gives 1. The inner limit avoids dividing by zero.
  Txt_SearchSite->SetScale(std::min(1.0, between_buttons / std::max(1.0, Txt_SearchSite->width())));
}

}  // namespace quillomar
