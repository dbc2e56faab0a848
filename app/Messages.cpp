/*
 * Shows message boxes and file dialogs, each through a replaceable function held in a static slot;
 * while a slot is empty, the Qt dialog runs. Errors take one path: ShowUnexpectedError and
 * ShowCallFailure turn an exception into text, ShowError adds the title, and ShowMessageBox picks
 * the slot or QMessageBox. AskFileName and FileDialogStart share one UserState key, so the folder
 * of a chosen file becomes the next start.
 */
#include "app/Messages.h"

#include "app/UserState.h"
#include "framework/widgets/LKBoundControls.h"
#include "session/APIErrors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include <utility>
#include <vector>

namespace {

// Created on first use and returned by reference, so that SetMessageBox can swap the content in
// place.
TMessageBoxFn& Box() {
  static TMessageBoxFn box;
  return box;
}

const char* const LastFolderKey = "files/folder";

TFileDialogFn& FileDialog() {
  static TFileDialogFn fn;
  return fn;
}

TFileDialogAtFn& FileDialogAt() {
  static TFileDialogAtFn fn;
  return fn;
}

} // namespace

TFileDialogFn SetFileDialog(TFileDialogFn fn) {
  return std::exchange(FileDialog(), std::move(fn));
}

TFileDialogAtFn SetFileDialogAt(TFileDialogAtFn fn) {
  return std::exchange(FileDialogAt(), std::move(fn));
}

QString FileDialogStart(const QString& suggestedName) {
  if (!suggestedName.isEmpty() && QFileInfo(suggestedName).isAbsolute()) return suggestedName;
  QString folder = UserState().value(LastFolderKey).toString();
  // A folder remembered earlier may have been deleted or unmounted since, so it is checked on each
  // call.
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return suggestedName.isEmpty() ? folder : QDir(folder).filePath(suggestedName);
}

QString DatedFileName(const QString& prefix, const QString& extension) {
  // One arg call with three strings fills the places in a single pass, so a prefix that itself
  // contains "%2" stays as it is.
  return QString("%1-%2.%3")
      .arg(prefix, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), extension);
}

QString AskFileName(QWidget* parent, const QString& title, bool forSaving,
                    const QString& kinds, const QString& suggestedName) {
  // An opened file is chosen, not named: only saving proposes a name.
  const QString start = FileDialogStart(forSaving ? suggestedName : QString());
  QString name;
  if (FileDialogAt()) {
    name = FileDialogAt()(parent, title, forSaving, start);
  } else if (FileDialog()) {
    // This form is not told start, so a suggested name does not reach it.
    name = FileDialog()(parent, title, forSaving);
  } else {
    //: the kinds of file a dialog offers; the patterns in brackets stay as they are
    const QString transactionFiles =
        QCoreApplication::translate("Messages", "Transaction files (*.xml);;All files (*)");
    const QString filter = kinds.isEmpty() ? transactionFiles : kinds;
    name = forSaving ? QFileDialog::getSaveFileName(parent, title, start, filter)
                     : QFileDialog::getOpenFileName(parent, title, start, filter);
  }
  // Cancelling leaves name empty and the remembered folder unchanged; choosing "/data/in/a.xml"
  // stores "/data/in".
  if (!name.isEmpty()) UserState().setValue(LastFolderKey, QFileInfo(name).absolutePath());
  return name;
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
  //: the title of an error box
  const QString title = QCoreApplication::translate("Messages", "Error");
  ShowMessageBox(parent, TMessageKind::Error, title, text);
}

void InstallControlErrorReporter() {
  // The box belongs to the control's whole window; without a control it has no parent.
  LKSetErrorReporter([](QWidget* control, const std::string& message) {
    ShowError(control ? control->window() : nullptr, QString::fromStdString(message));
  });
}

void ShowUnexpectedError(std::exception_ptr error) {
  QString text;
  try {
    // error must hold an exception, since rethrowing a null pointer is undefined. The first
    // matching handler wins, so the specific types stand before std::exception.
    std::rethrow_exception(error);
  } catch (const EAPICallFailed& e) {
    text = CallFailureText(e);
  } catch (const ELoginFailed& e) {
    text = LoginFailureText(e);
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QCoreApplication::translate("Messages", "An unknown error occurred.");
  }
  // The active window is null while none of the application's windows has the focus; the box then
  // has no parent.
  ShowError(QApplication::activeWindow(), text);
}

void ShowCallFailure(QWidget* parent, const EAPICallFailed& error, const QString& doing) {
  ShowError(parent, CallFailureText(error, doing));
}

QString UTF8Text(const std::string& s) {
  // Passing the size keeps text after an embedded null character, where a plain C string would
  // end.
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
