// UserState: what the editor remembers of how it was used (choices made in
// dialogs, the window's layout), in a state file of its own beside
// config.xml, which keeps only the settings.
#pragma once

#include <QSettings>

#include <memory>

// The state file (state.ini in the configuration directory), made on first
// use.
QSettings& UserState();
