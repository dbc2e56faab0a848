#include "app/Messages.h"

#include "framework/widgets/LKBoundControls.h"
#include "session/APIErrors.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

TMessageBoxFn& Box() {
  static TMessageBoxFn box;
  return box;
}

TFileDialogFn& FileDialog() {
  static TFileDialogFn fn;
  return fn;
}

} // namespace

TFileDialogFn SetFileDialog(TFileDialogFn fn) {
  return std::exchange(FileDialog(), std::move(fn));
}

QString AskFileName(QWidget* parent, const QString& title, bool forSaving,
                    const QString& kinds) {
  if (FileDialog()) return FileDialog()(parent, title, forSaving);
  const QString filter =
      kinds.isEmpty() ? QObject::tr("Transaction files (*.xml);;All files (*)") : kinds;
  return forSaving ? QFileDialog::getSaveFileName(parent, title, QString(), filter)
                   : QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

TMessageBoxFn SetMessageBox(TMessageBoxFn fn) {
  return std::exchange(Box(), std::move(fn));
}

void ShowMessageBox(QWidget* parent, TMessageKind kind, const QString& title, const QString& text) {
  if (Box()) {
    Box()(parent, kind, title, text);
    return;
  }
  QMessageBox box(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                  title, text, QMessageBox::Ok, parent);
  // Messages carry the server's words: shown as they are, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowError(QWidget* parent, const QString& text) {
  ShowMessageBox(parent, TMessageKind::Error, QObject::tr("Error"), text);
}

void InstallControlErrorReporter() {
  LKSetErrorReporter([](QWidget* control, const std::string& message) {
    ShowError(control ? control->window() : nullptr, QString::fromStdString(message));
  });
}

void ShowUnexpectedError(std::exception_ptr error) {
  QString text;
  try {
    std::rethrow_exception(error);
  } catch (const EAPICallFailed& e) {
    text = CallFailureText(e);
  } catch (const ELoginFailed& e) {
    text = LoginFailureText(e);
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QObject::tr("An unknown error occurred.");
  }
  ShowError(QApplication::activeWindow(), text);
}

void ShowCallFailure(QWidget* parent, const EAPICallFailed& error, const QString& doing) {
  ShowError(parent, CallFailureText(error, doing));
}

QString UTF8Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
