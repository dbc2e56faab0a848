// The sandbox server most tests run against: seeded with the sample data,
// with quick logins (few password iterations), started on a free port.
#pragma once

#include "sandbox/SandboxServer.h"

#include <memory>

inline std::unique_ptr<morvek::sandbox::SandboxServer> StartSeededSandboxServer() {
  morvek::sandbox::SandboxOptions o;
  o.seed = true;
  o.passwordIterations = 1000;
  auto server = std::make_unique<morvek::sandbox::SandboxServer>(o);
  server->Start();
  return server;
}
