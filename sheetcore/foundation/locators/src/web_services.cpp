#include "locators/web_services.h"

#include "records/installed_hooks.h"

namespace {

int no_content_type(const std::string&, std::string&) { return 0; }

constinit InstalledHooks<WebServices, &WebServices::content_type> g_services{{no_content_type}};

}  // namespace

const WebServices& web_services() { return g_services.get(); }
void set_web_services(const WebServices& s) { g_services.install(s); }
void reset_web_services() { g_services.reset(); }
