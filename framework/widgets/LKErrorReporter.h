// LKErrorReporter: how a control tells the user of a value refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

// Shows a refused value's message to the user. The default is a modal error
// box; tests and hosts may put their own in place.
using TLKErrorReporter = std::function<void(QWidget* control, const std::string& message)>;
// Installs reporter (none: the default box) and returns the one it replaces.
TLKErrorReporter LKSetErrorReporter(TLKErrorReporter reporter);
void LKReportError(QWidget* control, const std::string& message);
// How many messages have been reported so far: whoever must tell the user
// something unless a control already did can compare.
uint64_t LKErrorReportCount();
