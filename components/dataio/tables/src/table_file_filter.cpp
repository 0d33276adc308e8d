#include "datatables/table_file_filter.h"

namespace tablefilter {

TableFilterMaker& maker() {
  static TableFilterMaker m;
  return m;
}

TableFileWizard& wizard() {
  static TableFileWizard w;
  return w;
}

}  // namespace tablefilter

void set_table_filter_maker(TableFilterMaker maker) { tablefilter::maker() = std::move(maker); }

std::unique_ptr<TableFileFilter> make_table_filter(bool write) {
  return tablefilter::maker() ? tablefilter::maker()(write) : nullptr;
}

void set_table_file_wizard(TableFileWizard wizard) { tablefilter::wizard() = std::move(wizard); }

bool run_table_file_wizard(TableFileFilter& page_filter, bool write, IUnknown* site) {
  return tablefilter::wizard() && tablefilter::wizard()(page_filter, write, site);
}
