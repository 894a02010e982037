// The store links of the menu.
#include "game/menu/AppStoreController.h"

#include "game/settings/DesktopServices.h"
#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentConfig.h"
#include "platform/scene/Runtime.h"

namespace lf {

namespace {

// Only web and store links reach the opener: a configured link is content, and content must not
// start programs or open files.
bool IsWebLink(const std::string& url) {
  // The prefix must match exactly, in lower case. An unset link is empty and matches none, so this
  // test also covers "the link is set".
  return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://") ||
         url.starts_with("itms-apps://");
}

}  // namespace

// Settled by the preprocessor, so the answer is fixed for a build; appURL and moreGamesURL use it
// to pick from their three fields.
AppStoreController::Platform AppStoreController::platform() {
#if defined(__ANDROID__)
  return Platform::Android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE)
  return Platform::IOS;
#else
  return Platform::Desktop;
#endif
}

const std::string& AppStoreController::appURL() const {
  switch (platform()) {
    case Platform::Android:
      return androidAppUrl;
    case Platform::IOS:
      return iOSAppUrl;
    case Platform::Desktop:
      break;
  }
  // The desktop case breaks out of the switch to here, which also gives the function a return
  // value on every path.
  return desktopAppUrl;
}

const std::string& AppStoreController::moreGamesURL() const {
  switch (platform()) {
    case Platform::Android:
      return androidMoreGamesUrl;
    case Platform::IOS:
      return iOSMoreGamesUrl;
    case Platform::Desktop:
      break;
  }
  return desktopMoreGamesUrl;
}

// Shared by the menu's queries and by Open, so an entry that is offered passes the same test when
// it is clicked.
bool AppStoreController::CanOpen(const std::string& url) const {
  return IsWebLink(url) && runtime().Service<DesktopServices>() != nullptr;
}

// Checks again itself, so callers need not ask first. The service pointer below is used without a
// null test because CanOpen has just found it.
bool AppStoreController::Open(const std::string& url) {
  if (!CanOpen(url)) return false;
  if (runtime().Service<DesktopServices>()->OpenLink(url)) return true;
  // Only a refusal by the opener is logged; a link that fails CanOpen returns false silently.
  Log::Info("Can't open " + url);
  return false;
}

bool AppStoreController::canOpenApp() const { return CanOpen(appURL()); }
bool AppStoreController::canOpenMoreGames() const { return CanOpen(moreGamesURL()); }
bool AppStoreController::OpenApp() { return Open(appURL()); }
bool AppStoreController::OpenMoreGames() { return Open(moreGamesURL()); }

void AppStoreController::Configure(const ComponentConfig& config) {
  // Each current value is passed as the fallback for its own field.
  const JsonReader& f = config.fields();
  iOSAppUrl = f.String("iOSAppUrl", iOSAppUrl);
  iOSMoreGamesUrl = f.String("iOSMoreGamesUrl", iOSMoreGamesUrl);
  androidAppUrl = f.String("androidAppUrl", androidAppUrl);
  androidMoreGamesUrl = f.String("androidMoreGamesUrl", androidMoreGamesUrl);
  desktopAppUrl = f.String("desktopAppUrl", desktopAppUrl);
  desktopMoreGamesUrl = f.String("desktopMoreGamesUrl", desktopMoreGamesUrl);
}

}  // namespace lf
