// The store links of the menu: the game's own page (for a review) and the maker's other games,
// one pair per platform. A phone opens its store's pair; a desktop opens its pair with the
// desktop's link opener. An entry whose link is not set, or that cannot be opened here, is
// hidden by the menu.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace lf {

class AppStoreController : public Component {
 public:
  enum class Platform { Desktop, Android, IOS };

  std::string iOSAppUrl;
  std::string iOSMoreGamesUrl;
  std::string androidAppUrl;
  std::string androidMoreGamesUrl;
  std::string desktopAppUrl;
  std::string desktopMoreGamesUrl;

  // The platform this build runs on.
  static Platform platform();

  // This platform's links.
  const std::string& appURL() const;
  const std::string& moreGamesURL() const;
  // The link is set and this app can open links.
  bool canOpenApp() const;
  bool canOpenMoreGames() const;
  // False when the link is not set or could not be opened.
  bool OpenApp();
  bool OpenMoreGames();

  // "iOSAppUrl", "iOSMoreGamesUrl", "androidAppUrl", "androidMoreGamesUrl", "desktopAppUrl",
  // "desktopMoreGamesUrl".
  void Configure(const ComponentConfig& config) override;

 private:
  bool CanOpen(const std::string& url) const;
  bool Open(const std::string& url);
};

}  // namespace lf
