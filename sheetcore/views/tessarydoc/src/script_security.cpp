#include "sheetcore/script_security.h"

#include <utility>

namespace {
ControlClassQuery& query() {
  static ControlClassQuery q;
  return q;
}
}  // namespace

void set_control_class_query(ControlClassQuery q) { query() = std::move(q); }
void reset_control_class_query() { query() = nullptr; }

bool control_class_of(const eqRegion& region, GUID& class_id) {
  return query() && query()(region, class_id);
}
