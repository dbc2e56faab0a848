#include "app/Application.h"

#include "app/Messages.h"

TMorvekApplication::TMorvekApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("morvek-editor");
  setApplicationDisplayName("Morvek Editor");
  setDesktopFileName("morvek-editor");
}

bool TMorvekApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowUnexpectedError(std::current_exception());
    return false;
  }
}
