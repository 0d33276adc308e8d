// The application host while a file is opened: the first warning or error goes to the host
// that was attached; the ones the same failure raises after it are dropped, so that a damaged
// file shows one box. Questions and dialogs pass through.
#pragma once

#include <memory>

#include "sheetcore/application_host.h"

namespace desk {

class OneBoxHost final : public ApplicationHost {
 public:
  explicit OneBoxHost(ApplicationHost& inner) : inner_(inner) {}

  bool said() const { return said_; }

  MessageAnswer show_message(const MessageBoxRequest& box) override {
    const bool note = box.kind == MessageBoxKind::warning || box.kind == MessageBoxKind::error;
    if (!note) return inner_.show_message(box);
    if (said_) return MessageAnswer::ok;
    said_ = true;
    return inner_.show_message(box);
  }
  Clipboard& clipboard() override { return inner_.clipboard(); }
  BusyCursor show_cursor(BusyCursor cursor) override { return inner_.show_cursor(cursor); }
  BusyCursor shown_cursor() override { return inner_.shown_cursor(); }
  bool pump_event() override { return inner_.pump_event(); }
  void on_idle(long count) override { inner_.on_idle(count); }
  int context_help_mode() override { return inner_.context_help_mode(); }
  uint32_t tick_count() override { return inner_.tick_count(); }
  bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) override {
    return inner_.choose_save_as(request, choice);
  }
  bool check_in(const std::string& url, std::string& comment, bool& publish) override {
    return inner_.check_in(url, comment, publish);
  }
  int run_page_setup(PageSetupDialog& dialog) override { return inner_.run_page_setup(dialog); }
  int run_header_footer_font(HFFontDialog& dialog) override { return inner_.run_header_footer_font(dialog); }
  bool run_tabs_dialog(TabsDialogModel& model) override { return inner_.run_tabs_dialog(model); }
  MediaWindowMaker* media_windows() override { return inner_.media_windows(); }
  ComponentItemMaker* component_items() override { return inner_.component_items(); }
  SiteServices* site_services() override { return inner_.site_services(); }

 private:
  ApplicationHost& inner_;
  bool said_ = false;
};

}  // namespace desk

namespace desk {

// One box for the scope, when a program's host is attached (headless, the library's own rules
// stay: nobody is asked).
class OneBoxScope {
 public:
  OneBoxScope() : inner_(attached_application_host()) {
    if (inner_ != nullptr) {
      host_ = std::make_unique<OneBoxHost>(*inner_);
      attach_application_host(host_.get());
    }
  }
  ~OneBoxScope() {
    if (inner_ != nullptr) attach_application_host(inner_);
  }
  OneBoxScope(const OneBoxScope&) = delete;
  OneBoxScope& operator=(const OneBoxScope&) = delete;

 private:
  ApplicationHost* inner_;
  std::unique_ptr<OneBoxHost> host_;
};

}  // namespace desk
