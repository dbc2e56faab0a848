// What the window tests share: a seeded sandbox server the settings point at
// (user "demo", password "demo"), and running what was posted for later.
#pragma once

#include "app/MorvekConfig.h"
#include "sandbox/SandboxServer.h"
#include "tests/SeededSandbox.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

inline std::unique_ptr<morvek::sandbox::SandboxServer> StartSeededSandbox() {
  auto server = StartSeededSandboxServer();
  Config->SetAPIURL(server->BaseURL());
  Config->SetUserName("demo");
  Config->SetPassword("demo");
  return server;
}

// Pending events, then the deletions scheduled for later (tabs closed from
// inside a handler), a few rounds.
inline void SettleEvents() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

#include "app/CommandRunner.h"
#include "app/DatabaseCommands.h"
#include "app/EditorTab.h"
#include "app/EditorTabs.h"
#include "app/FileCommands.h"
#include "app/LoginBar.h"
#include "app/MainForm.h"
#include "app/StatusLine.h"
#include "app/UndoCommands.h"
#include "app/UnsentWorkKeeper.h"
#include "app/Messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A main window shown against a seeded sandbox, with every message box
// recorded as "title: text" instead of shown. Connect() logs in and
// refreshes, expecting no message.
class TSandboxWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandbox();
    previous =
        SetMessageBox([this](QWidget*, TMessageKind, const QString& title, const QString& text) {
          boxes.push_back(title.toStdString() + ": " + text.toStdString());
          statusAtBox.push_back(form ? form->Status().Text().toStdString() : std::string());
        });
    form = std::make_unique<TMainForm>();
    form->show();
  }
  void TearDown() override {
    form.reset();
    SettleEvents();
    SetMessageBox(previous);
  }
  void Connect() {
    form->Database().LoginConnectExecute();
    form->Database().DatabaseRefreshExecute();
    ASSERT_TRUE(boxes.empty()) << boxes.front();
  }
  static void Settle() { SettleEvents(); }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> boxes;
  // What the status line said behind each box, as it was shown.
  std::vector<std::string> statusAtBox;
  TMessageBoxFn previous;
};
