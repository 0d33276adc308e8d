#include "locators/web_services.h"

namespace {

int no_content_type(const std::string&, std::string&) { return 0; }

constexpr WebServices kDefaults{no_content_type};

WebServices& services() {
  static WebServices s = kDefaults;
  return s;
}

}  // namespace

const WebServices& web_services() { return services(); }

void set_web_services(const WebServices& s) {
  services() = s;
  if (!services().content_type) services().content_type = no_content_type;
}

void reset_web_services() { services() = kDefaults; }
