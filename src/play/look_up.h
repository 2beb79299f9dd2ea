#pragma once

#include <string>

#include "core/search_sites.h"
#include "core/shared.h"

namespace quillomar {

// Shows an accepted word's definition in a web pop-up, above a label that names the site. A tap on
// the label opens the same word on the next site.
class LookUp {
 public:
  LookUp(Scope& scope, Group& layer, Shared& shared);
  LookUp(const LookUp&) = delete;
  LookUp& operator=(const LookUp&) = delete;

  // The first page, or a link followed from it, is on its way.
  platform::Signal<void()> page_requested;

  void Open(const std::string& word);
  void Close();
  // A page that is open is opened again at the new size.
  void Layout();

 private:
  void DoDefinitionLookUp();
  void DoSearchSiteTouch();
  void ShowSiteName();

  Scope& scope_;
  const Screen& screen_;
  platform::WebPopUp& web_;
  SearchSites sites_;
  int& CurrentSearchSite;
  bool& currentlyShowingWebPopUp;
  bool show_ads_;
  std::string LastAcceptedWord;
  Handle<Group> labels_;
  Handle<BitmapText> Txt_SearchSite;
  Handle<BitmapText> Txt_LookUpStatus;
};

}  // namespace quillomar
