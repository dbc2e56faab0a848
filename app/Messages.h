// Messages: how the application shows a message box, and its handler of
// errors that no command expected. Tests put their own box in place, so that
// nothing modal blocks them.
#pragma once

#include "framework/widgets/LKCallFailureText.h"
#include "framework/widgets/LKDialogs.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <string>

class EAPICallFailed;
class ELoginFailed;
class QWidget;

// Text for the window from the core's UTF-8.
QString UTF8Text(const std::string& s);

enum class TMessageKind { Error, Information };
using TMessageBoxFn = std::function<void(QWidget* parent, TMessageKind kind, const QString& title,
                                         const QString& text)>;

// Installs fn (none: the standard modal box with an OK button) and returns
// the one it replaces.
TMessageBoxFn SetMessageBox(TMessageBoxFn fn);
void ShowMessageBox(QWidget* parent, TMessageKind kind, const QString& title, const QString& text);
// An error box: title "Error", the text, an OK button.
void ShowError(QWidget* parent, const QString& text);

// An error box with CallFailureText.
void ShowCallFailure(QWidget* parent, const EAPICallFailed& error,
                     const QString& doing = QString());

// Asks for a file name to save to or open; empty when the user cancels.
// The dialog offers the kinds of file in filter (transaction files when
// none is given).
using TFileDialogFn = std::function<QString(QWidget* parent, const QString& title, bool forSaving)>;
TFileDialogFn SetFileDialog(TFileDialogFn fn);
QString AskFileName(QWidget* parent, const QString& title, bool forSaving,
                    const QString& filter = QString());

// Routes the messages of refused values and of errors in the editors'
// controls (the controls' error reporter) to the error box.
void InstallControlErrorReporter();

// The application's default handler: shows the message of any exception
// that left a command, and the program goes on.
void ShowUnexpectedError(std::exception_ptr error);
