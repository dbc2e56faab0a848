#include "app/LoginBar.h"

#include "app/MorvekConfig.h"
#include "framework/widgets/LKBoundControls.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <vector>

TLoginBar::TLoginBar(QMainWindow* window) {
  window->addToolBarBreak();
  //: the title of the tool bar with the server, the user name and the password
  FBar = window->addToolBar(tr("Login"));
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
  // The quoted names are the controls' object names and the settings'
  // property names.
  FLAPIServer = label("LAPIServer", tr("&API server:")); // untranslated: a name
  FEAPIServer = edit("EAPIServer", "APIURL", 240, tr("API server")); // untranslated: names
  FLUserName = label("LUserName", tr("&User name:"));
  FEUserName = edit("EUserName", "UserName", 120, tr("User name"));
  FLPassword = label("LPassword", tr("&Password:")); // untranslated: a name
  FEPassword = edit("EPassword", "Password", 120, tr("Password")); // untranslated: names
  FLAPIServer->setBuddy(FEAPIServer);
  FLUserName->setBuddy(FEUserName);
  FLPassword->setBuddy(FEPassword);
  FEPassword->setEchoMode(QLineEdit::Password);
  FCStorePassword = new TLKBoundCheckBox("StorePassword", tr("Store password"), FBar);
  FCStorePassword->setObjectName("CStorePassword");

  // In the order read: a tool bar takes each widget into the window's Tab
  // chain as it is added.
  for (QWidget* w : std::initializer_list<QWidget*>{FLAPIServer, FEAPIServer, FLUserName,
                                                    FEUserName, FLPassword, FEPassword,
                                                    FCStorePassword})
    FBar->addWidget(w);
  PlaceControls();

  // Each control shows its setting and writes edits straight back.
  for (TLKBoundEdit* e : {FEAPIServer, FEUserName, FEPassword})
    e->SetLinkedObject(Config);
  FCStorePassword->SetLinkedObject(Config);
  // The secret store answers after the window shows.
  if (Config) Config->SetOnPasswordFound([this] { ShowRememberedPassword(); });
}

void TLoginBar::FocusStart() {
  // What is still to be typed: the password, unless the server or the user
  // is missing.
  TLKBoundEdit* first = FEPassword;
  if (FEAPIServer->text().trimmed().isEmpty())
    first = FEAPIServer;
  else if (FEUserName->text().trimmed().isEmpty())
    first = FEUserName;
  first->setFocus(Qt::OtherFocusReason);
}

void TLoginBar::PlaceControls() {
  // The first activation of the shown window starts the typing (set
  // before, the window's own showing would pass the focus on), unless a
  // click has put the focus somewhere already.
  if (!FStarted && FBar->window()->isVisible()) {
    FStarted = true;
    if (!FBar->window()->focusWidget()) FocusStart();
  }
  const std::initializer_list<QWidget*> read = {FLAPIServer, FEAPIServer, FLUserName,
                                                FEUserName,  FLPassword,  FEPassword};
  std::vector<QWidget*> shown;
  for (QAction* a : FBar->actions())
    if (QWidget* w = FBar->widgetForAction(a)) shown.push_back(w);
  // In order already (every activation of the window comes here): nothing
  // is taken out and put back, which would drop the focus of a field.
  if (shown.size() >= read.size() && std::equal(read.begin(), read.end(), shown.begin())) {
    SetTabOrder();
    return;
  }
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
  SetTabOrder();
}

void TLoginBar::SetTabOrder() {
  QWidget::setTabOrder(FEAPIServer, FEUserName);
  QWidget::setTabOrder(FEUserName, FEPassword);
  QWidget::setTabOrder(FEPassword, FCStorePassword);
}

void TLoginBar::StoreInput() {
  for (TLKBoundEdit* edit : {FEAPIServer, FEUserName, FEPassword})
    edit->SaveToProperty();
}

TLoginBar::~TLoginBar() {
  if (Config) Config->SetOnPasswordFound(nullptr);
}

void TLoginBar::ShowRememberedPassword() {
  if (!FEPassword->isModified()) FEPassword->LoadFromProperty();
}
