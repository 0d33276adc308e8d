#include "desktop/program_registry.h"

#include <utility>

#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"
#include "sheetmath/control_site_services.h"

namespace desk {

void offer_program_registry(SiteServices& site, ProgramRegistry registry) {
  site.offer(ProgramRegistry::iid, lwfc::make_service_table(std::move(registry)).Get());
}

ProgramRegistry attached_program_registry() {
  ts::ComPtr<IUnknown> offered;
  if (FAILED(query_control_site_service(ProgramRegistry::iid, reinterpret_cast<void**>(offered.ReleaseAndGetAddressOf()))))
    return {};
  const auto table = lwfc::find_service_table<ProgramRegistry>(offered.Get());
  return table ? table->table() : ProgramRegistry{};
}

}  // namespace desk
