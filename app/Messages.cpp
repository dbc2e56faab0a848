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

namespace {

QString Tr(const char* text) {
  return QCoreApplication::translate("Messages", text);
}

// What happened and what to do, by the kind of failure.
QString CauseText(TAPIFailureKind kind) {
  switch (kind) {
  case TAPIFailureKind::NoConnection:
    return Tr("The server could not be reached. Check the server address in the login bar and "
              "the network connection, then try again.");
  case TAPIFailureKind::TimedOut:
    return Tr("The server did not answer in time. Try again later; if it keeps happening, check "
              "the network connection.");
  case TAPIFailureKind::Refused:
    return Tr("The server refused the request. Check what you entered, then try again.");
  case TAPIFailureKind::NotLoggedIn:
    return Tr("You are not logged in, or the server has ended the login. Press Connect, then "
              "try again.");
  case TAPIFailureKind::ServerError:
    return Tr("The server ran into an error of its own. Try again later.");
  case TAPIFailureKind::BadReply:
    return Tr("The server's reply could not be understood. Check the server address in the "
              "login bar; if it is right, try again later.");
  case TAPIFailureKind::Cancelled:
    return Tr("The call to the server was cancelled.");
  case TAPIFailureKind::Other:
    break;
  }
  return Tr("The call to the server did not succeed.");
}

QString WithDetail(const QString& message, const char* detail) {
  return Tr("%1\n\nDetails: %2").arg(message, QString::fromUtf8(detail));
}

} // namespace

QString CallFailureText(const EAPICallFailed& error, const QString& doing) {
  const QString cause = CauseText(error.Kind());
  return WithDetail(doing.isEmpty() ? cause : doing + " " + cause, error.what());
}

QString LoginFailureText(const ELoginFailed& error) {
  return WithDetail(error.WrongCredentials()
                        ? Tr("Could not log in: the user name or the password is wrong. Check "
                             "them and press Connect again.")
                        : Tr("Could not log in: the server did not answer with a login. Check "
                             "the server address in the login bar, then press Connect again."),
                    error.what());
}

void ShowCallFailure(QWidget* parent, const EAPICallFailed& error, const QString& doing) {
  ShowError(parent, CallFailureText(error, doing));
}

QString UTF8Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
