#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/launch_settings.h"

namespace quillomar {

// The nine definition sites of one play language. Sites count from 1.
class SearchSites {
 public:
  SearchSites(const ServiceSettings& services, Language language);

  // The page that defines a word given in the letter code.
  std::string AddressOf(int site, std::string_view word) const;
  // The site's host.
  std::string NameOf(int site) const;

 private:
  Language language_;
  std::array<std::string, kSearchSiteCount> prefixes_;
};

}  // namespace quillomar
