/*
 * Sends a refused value's message to the one installed function or, when none is installed, to a
 * blocking message box, and counts it either way.
 */
#include "framework/widgets/LKErrorReporter.h"

#include "framework/widgets/LKQtText.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace {

TLKErrorReporter& Reporter() {
  static TLKErrorReporter reporter;
  return reporter;
}

} // namespace

TLKErrorReporter LKSetErrorReporter(TLKErrorReporter reporter) {
  TLKErrorReporter previous = std::move(Reporter());
  Reporter() = std::move(reporter);
  return previous;
}

namespace {
uint64_t GReports = 0;
} // namespace

uint64_t LKErrorReportCount() {
  return GReports;
}

void LKReportError(QWidget* control, const std::string& message) {
  // Counted before the message is shown, so a reporter that asks LKErrorReportCount already sees
  // its own report.
  ++GReports;
  if (Reporter()) {
    Reporter()(control, message);
    return;
  }
  QMessageBox::critical(control ? control->window() : nullptr,
                        //: the title of a message box that tells of an error
                        QCoreApplication::translate("LKErrorReporter", "Error"),
                        LKToQString(message), QMessageBox::Ok);
}
