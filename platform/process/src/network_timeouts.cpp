#include "platform/network_timeouts.h"

#include <cstdlib>
#include <string>

namespace ts {
namespace {

constexpr long kLongest = 3600;

bool read_seconds(const std::string& text, long& out) {
  if (text.empty() || text.size() > 4) return false;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLongest) return false;
  out = value;
  return true;
}

}  // namespace

NetworkTimeouts network_timeouts() {
  NetworkTimeouts timeouts;
  const char* setting = std::getenv("TESSARY_NETWORK_TIMEOUTS");
  if (setting == nullptr) return timeouts;
  const std::string text(setting);
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return timeouts;
  NetworkTimeouts read;
  if (read_seconds(text.substr(0, comma), read.connect_seconds) && read_seconds(text.substr(comma + 1), read.stalled_seconds))
    return read;
  return timeouts;
}

}  // namespace ts
