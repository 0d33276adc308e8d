// How long a network transfer waits for a server: to connect, and without a byte arriving.
#pragma once

namespace ts {

struct NetworkTimeouts {
  long connect_seconds = 10;
  long stalled_seconds = 15;
};

// 10 s to connect and 15 s without data, unless TESSARY_NETWORK_TIMEOUTS gives
// "connect,stalled" in whole seconds (each 1 to 3600; a malformed text keeps the defaults).
NetworkTimeouts network_timeouts();

}  // namespace ts
