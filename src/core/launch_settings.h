#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/letter_code.h"
#include "platform/net/udp_socket.h"

// What is chosen at launch and fixed for the run.

namespace quillomar {

inline constexpr std::string_view Version = QUILLOMAR_VERSION;

struct BuildSwitches {
  // When off, a development overlay lies over every screen.
  bool ReleaseBuild = true;
  bool LanguageSupport = false;
  bool ShowAds = false;
  bool SocialSupport = true;
  bool MultiplayerVersion = false;
  bool ShowInAppPurchase = true;
  // Draws the word being built, its score and its suggestion in the system font.
  bool UseSystemFonts = false;
};

inline constexpr int kSearchSiteCount = 9;
inline constexpr std::array kTipDollars{1, 5, 10, 20, 50, 100, 200};
inline constexpr uint16_t kDiscoveryPort = 8651;

// What carrier billing knows one size of tip by.
struct CarrierService {
  std::string id;
  std::string secret;

  static CarrierService Placeholder(char digit) {
    return {std::string(31, '0') + digit, std::string(31, 'f') + digit};
  }
};

// The outside services' addresses, keys and identifiers. The keys' defaults are placeholders of
// the right form.
struct ServiceSettings {
  // Where one of these three is empty, start-up fills in the address of the stand-in service.
  // It also sees to it that the packs' address ends in a slash, and that the other two do not.
  std::string player_base_address;
  std::string score_base_address;
  std::string pack_base_address;
  std::string ScoreoidAPIKEY = std::string(40, '0');
  std::string ScoreoidGameID = std::string(10, '0');

  std::string fbAppID = std::string(15, '0');
  // Without both of these, logging in to Facebook fails.
  std::string facebook_access_token;
  std::string facebook_graph_address;
  // What a feed story links to, and the 512 x 512 picture beside it.
  std::string feed_link_address = "https://quillomar.example/";
  std::string feed_picture_address = "https://quillomar.example/icon512.png";
  std::string inneractiveAppId = "Quillomar_Placeholder";
  std::string openfeint_product_key = std::string(22, '0');
  std::string openfeint_product_secret = std::string(42, '0');
  std::string openfeint_display_name = "Quillomar";
  std::string openfeint_app_id = "000000";
  std::string papaya_key = std::string(16, '0');

  // A tip's product identifier begins with this.
  std::string store_package = "org.example.quillomar";
  // In the order of kTipDollars.
  std::array<CarrierService, kTipDollars.size()> carrier_services{
      CarrierService::Placeholder('1'), CarrierService::Placeholder('2'),
      CarrierService::Placeholder('3'), CarrierService::Placeholder('4'),
      CarrierService::Placeholder('5'), CarrierService::Placeholder('6'),
      CarrierService::Placeholder('7'),
  };

  // Where the lobby looks for games. It asks a matchmaker only if one is named.
  platform::Endpoint discovery_address{platform::Endpoint::kBroadcast, kDiscoveryPort};
  std::string matchmaker_address;

  // The definition sites: a word is appended to one of these to make its page's address.
  std::array<std::string, kSearchSiteCount> search_sites{
      "http://www.wordnik.com/words/",         "http://www.thefreedictionary.com/",
      "http://www.vocabulary.com/definition/", "https://www.google.com/#q=define:+",
      "http://en.wiktionary.org/wiki/",        "http://www.yourdictionary.com/",
      "http://www.finedictionary.com/",        "http://search.yahoo.com/search?p=",
      "http://www.bing.com/search?q=",
  };
  // What stands in for the first of them in each language after English.
  std::array<std::string, kLanguages.size() - 1> language_sites{
      "https://fr.wikipedia.org/wiki/", "https://de.wikipedia.org/wiki/",
      "https://es.wikipedia.org/wiki/", "https://sl.wikipedia.org/wiki/",
      "https://it.wikipedia.org/wiki/", "https://tr.wikipedia.org/wiki/",
  };
};

}  // namespace quillomar
