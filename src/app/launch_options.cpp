/*
 * Turns the command line and the configuration file into one `LaunchOptions`. The helpers below
 * tell the parser which field each option writes, through references or member pointers, so
 * parsing fills the object directly and nothing is copied over afterwards. `ParseLaunchOptions`
 * runs them in turn, parses the arguments, and then gives the text of the configuration file to
 * the same parser. Defaults are whatever the fields hold before parsing, so code that changes one
 * has to run before that. Parser errors leave as `std::runtime_error`, so callers need not know
 * the parsing library.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "core/dates.h"
#include "core/device_profiles.h"
#include "platform/log.h"
#include "platform/storage/files.h"

namespace quillomar {
namespace {

// A member pointer lets a constant table name a field before any `BuildSwitches` exists; the loop
// in `ParseLaunchOptions` applies it to the real object.
struct SwitchOption {
  const char* name;
  bool BuildSwitches::*value;
  const char* help;
};

// A new row is all that a new switch needs. The "(on)" in a help text is plain text, not worked
// out from the field's default, so the two have to be changed together.
constexpr SwitchOption kSwitchOptions[] = {
    {"--language-support", &BuildSwitches::LanguageSupport, "Choose a language before each game"},
    {"--multiplayer-version", &BuildSwitches::MultiplayerVersion, "Offer the multiplayer lobby"},
    {"--show-ads", &BuildSwitches::ShowAds, "Show a banner, and make room for it"},
    {"--social-support", &BuildSwitches::SocialSupport, "Offer leaderboards and networks (on)"},
    {"--show-in-app-purchase", &BuildSwitches::ShowInAppPurchase, "Offer tips in the credits (on)"},
    {"--use-system-fonts", &BuildSwitches::UseSystemFonts, "Draw the word in the system font"},
    {"--release-build", &BuildSwitches::ReleaseBuild, "Hide the development overlay (on)"},
};

struct ServiceOption {
  const char* name;
  std::string ServiceSettings::*value;
  const char* help;
};

// The first three may stay empty: `InProcessService` then puts the address of its own service in
// their place.
constexpr ServiceOption kServiceOptions[] = {
    {"--player-base-address", &ServiceSettings::player_base_address,
     "Where players are registered"},
    {"--score-base-address", &ServiceSettings::score_base_address, "Where scores are kept"},
    {"--pack-base-address", &ServiceSettings::pack_base_address, "Where language packs come from"},
    {"--scoreoid-api-key", &ServiceSettings::ScoreoidAPIKEY, "The score service's key"},
    {"--scoreoid-game-id", &ServiceSettings::ScoreoidGameID, "The game's identifier there"},
    {"--fb-app-id", &ServiceSettings::fbAppID, "The Facebook application"},
    {"--facebook-access-token", &ServiceSettings::facebook_access_token,
     "Lets the game post as you; best kept in the configuration file"},
    {"--facebook-graph-address", &ServiceSettings::facebook_graph_address, "Where posts go"},
    {"--feed-link-address", &ServiceSettings::feed_link_address, "The page a feed story links to"},
    {"--feed-picture-address", &ServiceSettings::feed_picture_address, "The picture beside it"},
    {"--inneractive-app-id", &ServiceSettings::inneractiveAppId,
     "The advert service's application"},
    {"--openfeint-product-key", &ServiceSettings::openfeint_product_key, "OpenFeint's product key"},
    {"--openfeint-product-secret", &ServiceSettings::openfeint_product_secret, "Its secret"},
    {"--openfeint-display-name", &ServiceSettings::openfeint_display_name, "The game's name there"},
    {"--openfeint-app-id", &ServiceSettings::openfeint_app_id, "The game's identifier there"},
    {"--papaya-key", &ServiceSettings::papaya_key, "Papaya's application key"},
    {"--store-package", &ServiceSettings::store_package, "The game's identifier in the stores"},
    {"--matchmaker-address", &ServiceSettings::matchmaker_address, "Where hosted games are listed"},
};

std::optional<LocalTime> ParseDate(const std::string& text) {
  using namespace std::chrono;
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The number of fields read is not checked. A field that is not matched keeps its zero, and the
  // comparison below decides.
  std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u", &y, &mo, &d, &h, &mi, &s);
  // Values out of range roll over instead of failing: 2026-02-30T10:00:00 becomes 2 March and is
  // written back as 2026-03-02T10:00:00, which differs from the text and is refused. Text after
  // the seconds makes the two differ as well.
  const LocalTime time = local_days(year(y) / month(mo) / day(d)) + seconds(h * 3600 + mi * 60 + s);
  // Only a real date in the right form is written back the same.
  if (FormatTime(time, "%Y-%m-%dT%H:%M:%S") != text) return std::nullopt;
  return time;
}

void AddDeviceOptions(CLI::App& parser, LaunchOptions& options) {
  std::vector<std::string> devices;
  for (const NamedDevice& device : NamedDevices()) devices.emplace_back(device.name);
  parser
      .add_option("--home", options.home, "Keep all files here, and read no default configuration")
      ->type_name("DIR");
  parser.add_option("--content", options.content, "The folder that holds resources/ and packs/")
      ->type_name("DIR");
  // `EngineOptionsFor` uses the device it finds without asking whether there was one, so no
  // unknown name may get through here. The check sees only values that are given: the default,
  // "desktop", has to be among the named devices by itself.
  parser.add_option("--device", options.device, "The device to run as")
      ->check(CLI::IsMember(devices));
  parser.add_option("--user-name", options.user_name, "The player's name until one is typed");
  parser.add_flag("--landscape", options.landscape, "Start turned");
}

void AddDiscoveryOption(CLI::App& parser, platform::Endpoint& address) {
  // The parser keeps a copy of this and calls it during parsing, after this function has returned.
  // The captured reference is to the caller's endpoint, which therefore has to outlive the parser.
  const auto set_address = [&address](const std::string& text) {
    const auto parsed = platform::Endpoint::Parse(text, kDiscoveryPort);
    if (!parsed) throw CLI::ValidationError("--discovery-address", text + " is not IPV4[:PORT]");
    address = *parsed;
  };
  parser
      .add_option_function<std::string>("--discovery-address", set_address,
                                        "Where the lobby scans; 127.0.0.1 keeps to this machine")
      ->type_name("IPV4[:PORT]")
      ->group("Services");
}

void AddCarrierOptions(CLI::App& parser, ServiceSettings& services) {
  const std::string group = "Carrier billing (by the tip's dollars)";
  for (size_t i = 0; i < kTipDollars.size(); ++i) {
    // The two arrays are matched by position, so `carrier_services` needs an entry for each amount
    // in `kTipDollars`. The names refer to the array's own strings, which the parser fills later.
    auto& [id, secret] = services.carrier_services[i];
    parser.add_option(fmt::format("--carrier-service-id-{}", kTipDollars[i]), id)->group(group);
    parser.add_option(fmt::format("--carrier-secret-{}", kTipDollars[i]), secret)->group(group);
  }
}

void AddServiceOptions(CLI::App& parser, ServiceSettings& services) {
  for (const auto& [name, value, help] : kServiceOptions) {
    parser.add_option(name, services.*value, help)->group("Services");
  }
  AddDiscoveryOption(parser, services.discovery_address);
  AddCarrierOptions(parser, services);
  // The help shows each prefix as it stands at this moment, so the built-in sites must already be
  // in `services`.
  const auto add_site = [&](const std::string& suffix, std::string& prefix) {
    parser.add_option("--search-site-" + suffix, prefix)
        ->capture_default_str()
        ->group("Definition sites (the word is appended)");
  };
  for (size_t i = 0; i < services.search_sites.size(); ++i) {
    add_site(std::to_string(i + 1), services.search_sites[i]);
  }
  // The first language has no option here: `language_sites[0]` belongs to `kLanguages[1]`, and so
  // on. `kLanguages` must therefore be at least one entry longer than `language_sites`.
  for (size_t i = 0; i < services.language_sites.size(); ++i) {
    add_site(ToSmallLetters(Language::kEnglish, LanguageKey(kLanguages[i + 1])),
             services.language_sites[i]);
  }
}

void AddDriverOptions(CLI::App& parser, LaunchOptions& options) {
  // A driven game stays off the real network unless it is told otherwise.
  options.services.discovery_address.host = platform::Endpoint::kThisMachine;
  const auto set_date = [&options](const std::string& text) {
    options.date = ParseDate(text);
    if (!options.date) {
      throw CLI::ValidationError("--date", text + " is not of the form 2026-03-07T09:35:00");
    }
  };
  parser.add_option_function<std::string>("--date", set_date, "The local time at launch");
  parser.add_option("--seed", options.seed, "Fixes the colours and all else left to chance");
  // The check below runs before this is called, so zero and negative numbers never reach it.
  const auto set_stall_time = [&options](int seconds) {
    options.stall_time = std::chrono::seconds(seconds);
  };
  parser
      .add_option_function<int>("--stall-time", set_stall_time,
                                "Give up a request that makes no real progress for this long")
      ->type_name("SECONDS")
      ->check(CLI::PositiveNumber);
}

// An explicit home stands for a fresh machine, so the user's own configuration stays out of it.
std::string DefaultConfiguration(const std::vector<std::string>& arguments) {
  // This looks at the raw arguments because the default path is needed before the parser runs.
  // Both spellings count, "--home DIR" and "--home=DIR". A file named with --config is still read
  // beside --home, as it replaces this default.
  const bool has_home = std::ranges::any_of(arguments, [](const std::string& argument) {
    return argument == "--home" || argument.starts_with("--home=");
  });
  return has_home ? "" : platform::UserConfigDirectory("quillomar") / "quillomar.conf";
}

// The configuration's text, read like every stored file: a pipe or a device in its place, or a
// file far larger than anyone writes by hand, is passed over with one line on standard error and
// the game starts on the defaults. Only one named on the command line has to be there.
std::optional<std::string> ReadConfiguration(const std::string& file, bool named) {
  constexpr size_t kLargestConfiguration = 64 << 10;
  // The path is empty when --home was given without --config.
  if (file.empty()) return std::nullopt;
  platform::FileRead read = platform::ReadWholeFile(file, kLargestConfiguration);
  switch (read.outcome) {
    case platform::FileRead::Outcome::kRead:
      // A plain return would copy the text, since a member of a local object is not moved from by
      // itself.
      return std::move(read.contents);
    case platform::FileRead::Outcome::kMissing:
      // The default file is optional, so its absence passes without a word.
      if (named) throw std::runtime_error(fmt::format("{}: there is no such file", file));
      return std::nullopt;
    // A file named on the command line is treated no differently here: it is warned about and
    // passed over.
    case platform::FileRead::Outcome::kUnreadable:
    case platform::FileRead::Outcome::kTooLarge:
      platform::Warn("{} {} ({}), so the game starts without it", file,
                     read.outcome == platform::FileRead::Outcome::kTooLarge ? "is taken for damaged"
                                                                            : "cannot be read",
                     read.reason);
      return std::nullopt;
  }
  // Reached only by an outcome outside the four above, but without it a path would end with no
  // value.
  return std::nullopt;
}

}  // namespace

std::optional<LaunchOptions> ParseLaunchOptions(Program program,
                                                std::vector<std::string> arguments) {
  LaunchOptions options{.program = program, .user_name = platform::LoginName()};
  CLI::App parser("Quillomar: tap falling letters into words, against the clock.",
                  program == Program::kGame ? "quillomar" : "quillomar-drive");
  // An option given twice takes its later value instead of being an error. Only options added
  // after this line inherit the rule, so it comes before them all.
  parser.option_defaults()->take_last();
  parser.set_version_flag("--version", fmt::format("Quillomar {}", Version));
  // The parser would open the file itself, and wait on a pipe there for ever: it is handed the
  // text once the command line has been read, and takes from it only what that left out.
  std::string configuration = DefaultConfiguration(arguments);
  // Kept so that its count can tell a file the user named from the default one. Not being
  // configurable, it cannot be set from within a configuration file, so one file cannot lead to
  // another.
  const CLI::Option* named_configuration =
      parser.add_option("--config", configuration, "A file of NAME=VALUE options")
          ->type_name("FILE")
          ->configurable(false);
  // A misspelt name in the file is reported, not ignored. The driver's options are unknown to the
  // game, so a file that sets `seed` stops the game from starting.
  parser.allow_config_extras(CLI::config_extras_mode::error);
  AddDeviceOptions(parser, options);
  if (program == Program::kDriver) AddDriverOptions(parser, options);
  for (const auto& [name, value, help] : kSwitchOptions) {
    parser.add_flag(name, options.switches.*value, help)->group("Switches (=false turns one off)");
  }
  AddServiceOptions(parser, options.services);

  try {
    std::ranges::reverse(arguments);  // The parser takes them from the back.
    parser.parse(arguments);
  } catch (const CLI::Success& request) {
    // Requests for the help or the version arrive as exceptions too. `CLI::Success` derives from
    // `CLI::Error`, so it has to be caught first, or --help would be reported as a failure.
    parser.exit(request);
    return std::nullopt;
  } catch (const CLI::Error& error) {
    throw std::runtime_error(error.what());
  }
  if (auto text = ReadConfiguration(configuration, named_configuration->count() > 0)) {
    std::istringstream stream(std::move(*text));
    try {
      // The parser still holds the results of the first parse, and an option that has one ignores
      // the file: with --user-name=Ann on the command line, user-name=Bob in the file changes
      // nothing.
      parser.parse_from_stream(stream);
    } catch (const CLI::Error& error) {
      // The path goes in front, so that the user can tell a mistake in the file from one on the
      // command line.
      throw std::runtime_error(fmt::format("{}: {}", configuration, error.what()));
    }
  }
  return options;
}

}  // namespace quillomar
