// The sandbox server most tests run against: seeded with the sample data,
// with quick logins (few password iterations), started on a free port; and
// the fixture of a session logged in to it.
#pragma once

#include "sandbox/SandboxServer.h"
#include "session/MorvekSession.h"

#include <gtest/gtest.h>

#include <memory>

inline std::unique_ptr<morvek::sandbox::SandboxServer> StartSeededSandboxServer() {
  morvek::sandbox::SandboxOptions o;
  o.seed = true;
  o.passwordIterations = 1000;
  auto server = std::make_unique<morvek::sandbox::SandboxServer>(o);
  server->Start();
  return server;
}

// A session logged in to server as the sample data's user, the base data
// loaded.
inline std::unique_ptr<TMorvekSession> LoggedInSession(morvek::sandbox::SandboxServer& server) {
  auto s = std::make_unique<TMorvekSession>(nullptr, [&server] { return server.BaseURL(); });
  s->Login("demo", "demo");
  s->Loader().RefreshBaseData(false);
  return s;
}

// Tests against the seeded sandbox with one session logged in to it.
class TLoggedInSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    server = StartSeededSandboxServer();
    session = LoggedInSession(*server);
  }

  std::unique_ptr<morvek::sandbox::SandboxServer> server;
  std::unique_ptr<TMorvekSession> session;
};
