#include "app/Messages.h"

#include "framework/widgets/LKBoundControls.h"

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

TQuestionFn& Question() {
  static TQuestionFn fn;
  return fn;
}

TFileDialogFn& FileDialog() {
  static TFileDialogFn fn;
  return fn;
}

} // namespace

TQuestionFn SetQuestionBox(TQuestionFn fn) {
  return std::exchange(Question(), std::move(fn));
}

int AskQuestion(QWidget* parent, const QString& title, const QString& text,
                const QStringList& buttons) {
  if (Question()) return Question()(parent, title, text, buttons);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  std::vector<QAbstractButton*> made;
  for (int i = 0; i < buttons.size(); ++i)
    made.push_back(box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                     : QMessageBox::AcceptRole));
  box.setEscapeButton(made.back());
  box.setDefaultButton(static_cast<QPushButton*>(made.front()));
  box.exec();
  for (size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return static_cast<int>(i);
  return static_cast<int>(made.size()) - 1;
}

TFileDialogFn SetFileDialog(TFileDialogFn fn) {
  return std::exchange(FileDialog(), std::move(fn));
}

QString AskFileName(QWidget* parent, const QString& title, bool forSaving) {
  if (FileDialog()) return FileDialog()(parent, title, forSaving);
  const QString filter = QObject::tr("Transaction files (*.xml);;All files (*)");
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
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QObject::tr("An unknown error occurred.");
  }
  ShowError(QApplication::activeWindow(), text);
}
