#include "rescenter/rescenter_host.h"

namespace rc {

int ResourceCenterHost::message_box(unsigned, Buttons buttons, Icon) {
  switch (buttons) {
    case Buttons::ok:
      return IDOK;
    case Buttons::ok_cancel:
    case Buttons::yes_no_cancel:
      return IDCANCEL;
    case Buttons::yes_no:
      return IDNO;
  }
  return IDCANCEL;
}

int ResourceCenterHost::ask_annotation_save(const std::string&) { return IDCANCEL; }
std::string ResourceCenterHost::browse_for_worksheet(const std::string&) { return {}; }
bool ResourceCenterHost::show_html(const std::string&) { return false; }
bool ResourceCenterHost::open_outside(const std::string&) { return false; }

ResourceCenterHost& headless_rescenter_host() {
  static ResourceCenterHost host;
  return host;
}

}  // namespace rc
