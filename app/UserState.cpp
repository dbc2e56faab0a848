/*
 * Keeps one QSettings for the whole run, created on the first call.
 */
#include "app/UserState.h"

#include "app/MorvekConfig.h"

QSettings& UserState() {
  static std::unique_ptr<QSettings> state = [] {
    // Without XDG, state.ini goes to the working directory.
    const std::string dir = XDG ? XDG->GetConfigDirectory() : std::string("./");
    return std::make_unique<QSettings>(QString::fromStdString(dir + "state.ini"),
                                       QSettings::IniFormat);
  }();
  return *state;
}
