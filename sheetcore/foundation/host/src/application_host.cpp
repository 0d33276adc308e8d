#include "sheetcore/application_host.h"

#include <chrono>

#include "sheetcore/clipboard.h"
#include "sheetcore/site_services.h"

HeadlessApplicationHost::HeadlessApplicationHost()
    : clipboard_(std::make_unique<Clipboard>()), site_services_(std::make_unique<SiteServices>()) {}
HeadlessApplicationHost::~HeadlessApplicationHost() = default;

Clipboard& HeadlessApplicationHost::clipboard() { return *clipboard_; }

BusyCursor HeadlessApplicationHost::show_cursor(BusyCursor cursor) {
  const BusyCursor before = cursor_;
  cursor_ = cursor;
  return before;
}

uint32_t HeadlessApplicationHost::tick_count() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {
ApplicationHost* g_attached = nullptr;
}  // namespace

ApplicationHost* attach_application_host(ApplicationHost* host) {
  ApplicationHost* previous = g_attached;
  g_attached = host;
  return previous;
}

ApplicationHost* attached_application_host() { return g_attached; }

ApplicationHost& application_host() {
  static HeadlessApplicationHost headless;
  return g_attached != nullptr ? *g_attached : headless;
}
