/*
 * Builds the address that looks a word up, by appending the word to a site's prefix, and cuts the
 * host's name out of the same prefix.
 */
#include "core/search_sites.h"

#include <fmt/core.h>

namespace quillomar {

SearchSites::SearchSites(const ServiceSettings& services, Language language)
    : language_(language), prefixes_(services.search_sites) {
  // Only site 1 changes with the play language; its list begins after English, so the index is one
  // lower.
  if (language != Language::kEnglish) {
    prefixes_[0] = services.language_sites[static_cast<size_t>(language) - 1];
  }
}

std::string SearchSites::AddressOf(int site, std::string_view word) const {
  std::string address = prefixes_.at(site - 1);
  for (unsigned char byte : ToSmallLetters(language_, word)) {
    address += byte < 0x80 ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
  }
  return address;
}

std::string SearchSites::NameOf(int site) const {
  std::string_view host = prefixes_.at(site - 1);
  if (const size_t scheme = host.find("//"); scheme != std::string_view::npos) {
    host.remove_prefix(scheme + 2);
  }
  return std::string(host.substr(0, host.find_first_of(":/?#")));
}

}  // namespace quillomar
