// What a desktop offers the game beyond the screen: opening a web page in the user's browser and
// switching the window to full screen. The app installs it as a runtime service when it runs with
// a window; headless runs and tests have none (or their own), and the features that need it hide.
#pragma once

#include <string>

namespace lf {

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;

  // Opens url with the desktop's link opener; false when it could not.
  virtual bool OpenLink(const std::string& url) = 0;
  virtual bool fullscreen() const = 0;
  // False when the window cannot change.
  virtual bool SetFullscreen(bool value) = 0;
};

}  // namespace lf
