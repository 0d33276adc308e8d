#include "sheetcore/application_host.h"

#include "sheetcore/gui_service.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/page_setup_dialog.h"
#include "webdav/dav_helper.h"

HeadlessApplicationHost::HeadlessApplicationHost() : clipboard_(std::make_unique<Clipboard>()) {}
HeadlessApplicationHost::~HeadlessApplicationHost() = default;

Clipboard& HeadlessApplicationHost::clipboard() { return *clipboard_; }

int HeadlessApplicationHost::run_page_setup(PageSetupDialog&) { return ID_CANCEL; }
int HeadlessApplicationHost::run_header_footer_font(HFFontDialog&) { return ID_CANCEL; }

BusyCursor HeadlessApplicationHost::show_cursor(BusyCursor cursor) {
  const BusyCursor before = cursor_;
  cursor_ = cursor;
  return before;
}

namespace {

ApplicationHost* g_host = nullptr;

// The library's slots, pointed at the attached host.
class HostMessages final : public MessageSink {
 public:
  MessageAnswer show(const MessageBoxRequest& box) override { return g_host->show_message(box); }
};
HostMessages g_host_messages;

BusyCursor host_show_cursor(BusyCursor cursor) { return g_host->show_cursor(cursor); }
BusyCursor host_shown_cursor() { return g_host->shown_cursor(); }
bool host_pump_event() { return g_host->pump_event(); }
bool host_check_in(const std::string& page_url, std::string& comment, bool& publish) {
  return g_host->check_in(page_url, comment, publish);
}

}  // namespace

void attach_application_host(ApplicationHost* host) {
  g_host = host;
  if (host == nullptr) {
    set_message_sink(nullptr);
    Clipboard::use(nullptr);
    set_busy_ui(BusyUi{});
    reset_save_as_chooser();
    reset_checkin_dialog();
    set_page_setup_script(nullptr);
    set_font_dialog_script(nullptr);
    return;
  }
  set_message_sink(&g_host_messages);
  Clipboard::use(&host->clipboard());
  set_busy_ui(BusyUi{host_show_cursor, host_shown_cursor, nullptr, host_pump_event, nullptr, nullptr});
  set_save_as_chooser([](const SaveAsRequest& request, SaveAsChoice& choice) {
    return g_host->choose_save_as(request, choice);
  });
  set_checkin_dialog(host_check_in);
  set_page_setup_script([](PageSetupDialog& dialog) { return g_host->run_page_setup(dialog); });
  set_font_dialog_script([](HFFontDialog& dialog) { return g_host->run_header_footer_font(dialog); });
}

ApplicationHost& application_host() {
  static HeadlessApplicationHost headless;
  return g_host != nullptr ? *g_host : headless;
}
