// HelpWindow: THelpWindow, the user guide that ships inside the program
// (Help > User guide, F1), in a window of its own beside the main window:
// it does not block the work it explains, and Escape closes it.
#pragma once

#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
  Q_OBJECT
public:
  // The guide's resource: the one in the user's language where the program
  // has it, else the English one.
  static QString GuideResource();
  // Shows owner's guide window, made on first use and kept (with its place
  // in the guide) until owner goes; raised when already open.
  static THelpWindow* ShowFor(QWidget* owner);

  QTextBrowser* Browser() const { return FBrowser; }

protected:
  explicit THelpWindow(QWidget* owner);

private:
  QTextBrowser* FBrowser;
};
