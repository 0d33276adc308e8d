#include "desktop/control_forwarding.h"

#include "sheetmath/eq_item.h"

namespace desk {
namespace {

struct ControlCursorRow {
  int pointer;
  Qt::CursorShape cursor;
};
constexpr ControlCursorRow kControlCursors[] = {
    {POINTER_ARROW, Qt::ArrowCursor},        {POINTER_IBEAM, Qt::IBeamCursor},
    {POINTER_CROSS, Qt::CrossCursor},        {POINTER_HAND, Qt::PointingHandCursor},
    {POINTER_SIZE_WE, Qt::SizeHorCursor},    {POINTER_SIZE_NS, Qt::SizeVerCursor},
    {POINTER_SIZE_NWSE, Qt::SizeFDiagCursor}, {POINTER_SIZE_NESW, Qt::SizeBDiagCursor},
    {POINTER_SIZE_ALL, Qt::SizeAllCursor},
};

}  // namespace

std::optional<Qt::CursorShape> control_pointer_at(docDocument& doc, shpPoint doc_point) {
  const int pointer = hosted_pointer_at(doc, doc_point);
  for (const ControlCursorRow& row : kControlCursors)
    if (row.pointer == pointer) return row.cursor;
  return std::nullopt;
}

}  // namespace desk
