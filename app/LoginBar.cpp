#include "app/LoginBar.h"

#include "app/MorvekConfig.h"
#include "framework/widgets/LKBoundControls.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>

TLoginBar::TLoginBar(QMainWindow* window) {
  window->addToolBarBreak();
  FBar = window->addToolBar("Login");
  FBar->setObjectName("LoginBar");
  FBar->setMovable(false);

  auto label = [this](const char* name, const QString& caption) {
    auto* l = new QLabel(caption, FBar);
    l->setObjectName(name);
    l->setContentsMargins(6, 0, 4, 0);
    return l;
  };
  auto edit = [this](const char* name, const char* property, int minWidth, const QString& label) {
    auto* e = new TLKBoundEdit(property, FBar);
    e->setObjectName(name);
    e->setMinimumWidth(minWidth);
    e->setAccessibleName(label);
    return e;
  };
  FLAPIServer = label("LAPIServer", "API server:");
  FEAPIServer = edit("EAPIServer", "APIURL", 240, "API server");
  FLUserName = label("LUserName", "User name:");
  FEUserName = edit("EUserName", "UserName", 120, "User name");
  FLPassword = label("LPassword", "Password:");
  FEPassword = edit("EPassword", "Password", 120, "Password");
  FEPassword->setEchoMode(QLineEdit::Password);
  FCStorePassword = new TLKBoundCheckBox("StorePassword", "Store password", FBar);
  FCStorePassword->setObjectName("CStorePassword");

  // Added in any order: PlaceControls puts them in theirs.
  for (QWidget* w :
       std::initializer_list<QWidget*>{FCStorePassword, FEPassword, FLPassword, FEUserName,
                                       FLUserName, FEAPIServer, FLAPIServer})
    FBar->addWidget(w);
  PlaceControls();

  // Each control shows its setting and writes edits straight back.
  for (TLKBoundEdit* e : {FEAPIServer, FEUserName, FEPassword})
    e->SetLinkedObject(Config);
  FCStorePassword->SetLinkedObject(Config);
}

void TLoginBar::PlaceControls() {
  // Each one goes to the left end, in front of those placed before it.
  for (QWidget* w : std::initializer_list<QWidget*>{FEPassword, FLPassword, FEUserName, FLUserName,
                                                    FEAPIServer, FLAPIServer}) {
    QAction* own = nullptr;
    for (QAction* a : FBar->actions())
      if (FBar->widgetForAction(a) == w) own = a;
    if (!own) continue;
    QAction* first = FBar->actions().value(0);
    if (first == own) continue;
    FBar->removeAction(own);
    FBar->insertAction(FBar->actions().value(0), own);
  }
}

void TLoginBar::StoreInput() {
  for (TLKBoundEdit* edit : {FEAPIServer, FEUserName, FEPassword})
    edit->SaveToProperty();
}
