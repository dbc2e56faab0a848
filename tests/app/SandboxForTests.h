// What the window tests share: a seeded sandbox server the settings point at
// (user "demo", password "demo"), and running what was posted for later.
#pragma once

#include "app/MorvekConfig.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

inline std::unique_ptr<morvek::sandbox::SandboxServer> StartSeededSandbox() {
  morvek::sandbox::SandboxOptions o;
  o.seed = true;
  o.passwordIterations = 1000; // quick logins
  auto server = std::make_unique<morvek::sandbox::SandboxServer>(o);
  server->Start();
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
