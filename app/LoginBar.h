// LoginBar: the second tool bar of the main window, the server, the user
// name and the password bound to the settings, and whether the password is
// stored. Edits go straight back to the settings.
#pragma once

#include <QCoreApplication>

class QLabel;
class QMainWindow;
class QToolBar;
class TLKBoundCheckBox;
class TLKBoundEdit;

class TLoginBar {
  Q_DECLARE_TR_FUNCTIONS(TLoginBar)

public:
  // Adds the bar to window, on a row of its own under the tool bars there.
  explicit TLoginBar(QMainWindow* window);
  ~TLoginBar();

  QToolBar* Bar() const { return FBar; }
  TLKBoundEdit* EAPIServer() const { return FEAPIServer; }
  TLKBoundEdit* EUserName() const { return FEUserName; }
  TLKBoundEdit* EPassword() const { return FEPassword; }
  TLKBoundCheckBox* CStorePassword() const { return FCStorePassword; }

  // Places the labels and edits in their order; runs whenever the window
  // becomes active, and changes nothing when repeated. The first time the
  // window is shown it also puts the focus where typing starts.
  void PlaceControls();
  // The bar is the Connect command's input: all of it is stored, focused
  // or not.
  void StoreInput();
  // Puts the focus where typing starts: the password, or the server or the
  // user name while that is empty.
  void FocusStart();
  // The remembered password has come from the secret store: shown unless
  // the user has typed one meanwhile.
  void ShowRememberedPassword();

private:
  // Tab goes server, user name, password, "Store password", whatever order
  // the tool bar took them in.
  void SetTabOrder();

  bool FStarted = false;
  QToolBar* FBar = nullptr;
  QLabel* FLAPIServer = nullptr;
  QLabel* FLUserName = nullptr;
  QLabel* FLPassword = nullptr;
  TLKBoundEdit* FEAPIServer = nullptr;
  TLKBoundEdit* FEUserName = nullptr;
  TLKBoundEdit* FEPassword = nullptr;
  TLKBoundCheckBox* FCStorePassword = nullptr;
};
