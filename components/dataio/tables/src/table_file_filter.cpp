#include "datatables/table_file_filter.h"

namespace tablefilter {

TableFilterMaker& maker() {
  static TableFilterMaker m;
  return m;
}

}  // namespace tablefilter

void set_table_filter_maker(TableFilterMaker maker) { tablefilter::maker() = std::move(maker); }

std::unique_ptr<TableFileFilter> make_table_filter(bool write) {
  return tablefilter::maker() ? tablefilter::maker()(write) : nullptr;
}
