// What the settings screen reads: the switches and choices as they stand now. The settings
// controller answers it and carries out the screen's events.
#pragma once

#include <string>

namespace lf {

class SettingsDataProvider {
 public:
  virtual ~SettingsDataProvider() = default;

  virtual bool sound() const = 0;
  virtual bool music() const = 0;
  // The language's name in its own language ("English", "Русский").
  virtual std::string languageName() const = 0;
  // The touch controls' size in percent of their designed size.
  virtual int controlsSize() const = 0;
  // Whether the app runs in a window that can go full screen (a desktop).
  virtual bool fullscreenAvailable() const = 0;
  virtual bool fullscreen() const = 0;
};

}  // namespace lf
