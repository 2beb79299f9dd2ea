/*
 * Links the name of each screen to a function that builds it. No screen is built here: the scene
 * manager keeps the functions, which hold references to the shared state and to the other objects
 * a screen needs.
 */
#include "app/scenes.h"

#include "dictionary/language_scene.h"
#include "dictionary/loading_scene.h"
#include "play/play_scene.h"
#include "records/list_scene.h"
#include "screens/credits/credits_scene.h"
#include "screens/help/help_scene.h"
#include "screens/lobby/lobby_scene.h"
#include "screens/main_menu_scene.h"
#include "screens/network_scene.h"
#include "screens/options_scene.h"
#include "screens/result_scene.h"

namespace quillomar {
namespace {

// Each visit builds a new `SceneType` from the arguments, which must outlive the scene manager.
template <class SceneType, class... Args>
void Add(Shared& shared, const std::string& name, Args&... args) {
  shared.engine.scenes.Register(
      name, [&shared, &args...] { return std::make_unique<SceneType>(shared, args...); });
}

}  // namespace

void RegisterScenes(Shared& shared, Dictionary& dictionary, PackDownloader& packs) {
  Add<MainMenuScene>(shared, "mainmenu");
  Add<LanguageScene>(shared, "languagescreen", dictionary, packs);
  Add<OptionsScene>(shared, "options");
  // The arguments are taken by non-const reference type, so a constant passed here must be an
  // object with a lasting address, not a temporary.
  Add<NetworkScene>(shared, "gamecenter", kGameCenterScreen);
  Add<NetworkScene>(shared, "openfeintscreen", kOpenFeintScreen);
  Add<NetworkScene>(shared, "papaya", kPapayaScreen);
  Add<LoadingScene>(shared, "loading", dictionary);
  Add<PlayScene>(shared, "play", dictionary);
  Add<ResultScene>(shared, "menu", ResultScene::kLevelSummary);
  Add<ResultScene>(shared, "gameover", ResultScene::kGameOver);
  // Each function keeps a reference to its page, so `ListPages` has to return a list that lasts,
  // not a temporary one.
  for (const ListPage& page : ListPages()) Add<ListScene>(shared, page.scene, page);
  Add<HelpScene>(shared, "helpscreen");
  Add<CreditsScene>(shared, "credit");
  Add<LobbyScene>(shared, "multiplayerscreen");
}

}  // namespace quillomar
