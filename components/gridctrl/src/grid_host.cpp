#include "gridctrl/grid_host.h"

#include "gridctrl/cell_input.h"
#include "lwfc/control_interfaces.h"

namespace gridhost {

MemoryGridHost& memory() {
  static MemoryGridHost host;
  return host;
}

GridHostServices*& current() {
  static GridHostServices* services = nullptr;
  return services;
}

}  // namespace gridhost

GridHostServices& grid_host() {
  GridHostServices* s = gridhost::current();
  return s != nullptr ? *s : gridhost::memory();
}

void set_grid_host(GridHostServices* services) { gridhost::current() = services; }

MemoryGridHost& reset_memory_grid_host() {
  gridhost::memory() = MemoryGridHost{};
  return gridhost::memory();
}

GridHostServices& grid_host_for(ILWContainer* site, std::unique_ptr<SiteGridHost>& holder) {
  ts::ComPtr<ITableWindowServices> services;
  if (site != nullptr && SUCCEEDED(site->QueryInterface(ITableWindowServices::iid, reinterpret_cast<void**>(&services))) &&
      services) {
    // The same services keep their holder: a call may still be running in it.
    if (!holder || holder->services() != services.Get()) holder = std::make_unique<SiteGridHost>(services.Get());
    return *holder;
  }
  return grid_host();
}

bool SiteGridHost::ChooseRowOrColumn(CCellRowColumnDlg& dialog) {
  int32_t choice = -1;
  if (services_->ChooseRowOrColumn(dialog.resource() == CCellInsertDlg().resource() ? 1 : 0, &choice) != S_OK) return false;
  dialog.Press(choice == 1 ? 218 : 219);
  return true;
}

bool MemoryGridHost::ChooseRowOrColumn(CCellRowColumnDlg& dialog) {
  if (row_or_column < 0) return false;
  dialog.Press(row_or_column == 1 ? 218 : 219);
  return true;
}
