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
// none is given), starts where FileDialogStart says and proposes
// suggestedName (a bare name, or a whole path) for saving. The folder of
// the file chosen is where the next dialog starts.
using TFileDialogFn = std::function<QString(QWidget* parent, const QString& title, bool forSaving)>;
TFileDialogFn SetFileDialog(TFileDialogFn fn);
// The same, told where the dialog would start (FileDialogStart of the
// suggested name); it goes before the one above.
using TFileDialogAtFn = std::function<QString(QWidget* parent, const QString& title,
                                              bool forSaving, const QString& start)>;
TFileDialogAtFn SetFileDialogAt(TFileDialogAtFn fn);
QString AskFileName(QWidget* parent, const QString& title, bool forSaving,
                    const QString& filter = QString(), const QString& suggestedName = QString());
// Where a file dialog starts: the folder used last while it is there, else
// the user's documents folder (else the home folder); with suggestedName
// in it when one is given (a whole path stays as it is).
QString FileDialogStart(const QString& suggestedName = QString());
// A name for a file made today: prefix, the date (yyyy-MM-dd) and
// extension, e.g. "transaction-2027-01-04.xml".
QString DatedFileName(const QString& prefix, const QString& extension);

// Routes the messages of refused values and of errors in the editors'
// controls (the controls' error reporter) to the error box.
void InstallControlErrorReporter();

// The application's default handler: shows the message of any exception
// that left a command, and the program goes on.
void ShowUnexpectedError(std::exception_ptr error);
