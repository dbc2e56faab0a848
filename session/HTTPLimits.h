// What an HTTP call may cost, whatever the server does.
#pragma once

#include <cstdint>

struct THTTPLimits {
  // Bytes of reply (as read, after decompression) a call takes at most.
  std::int64_t MaxReplyBytes = std::int64_t(256) << 20;
  // Seconds without a single byte moving before a call is given up.
  long InactivitySeconds = 90;
  // Seconds for setting up a connection (name lookup, TCP and TLS
  // handshakes): a server that does not answer at all is given up long
  // before the inactivity limit.
  long ConnectSeconds = 15;
  // Seconds any call may take; every SlowestRate bytes it has moved (either
  // way) buy it one second more, so a big reply that keeps coming over a
  // slow link gets through, and a server that drips never holds a call.
  long CallSeconds = 120;
  std::int64_t SlowestRate = 1024;
};
