#include "plot3d/primitive_list.h"

namespace plot3d {

bool PrimitiveListModel::record(const sAnyval* list, std::string* message, std::string* detail) {
  boxValid = 0;
  const bool ok = recorded_.record(list, message, detail);
  const Extent range = recorded_.data_range();
  dataRange = Extent::make(range.min, range.max, {0, 0, 1});
  return ok;
}

bool PrimitiveListModel::draw(int pass, float point_scale) {
  unsigned error = 0;
  return recorded_.draw_pass(*this, pass, point_scale, &error) && error == 0;
}

}  // namespace plot3d
