#include "desktop/drag_pointer.h"

#include "sheetcore/document.h"
#include "sheetcore/region_selection.h"

namespace desk {
namespace {

struct DragPointerRow {
  PointerShape shape;
  Qt::CursorShape cursor;
};
// The shapes a press's meaning maps to; the view's own pointer inside the editing area.
constexpr DragPointerRow kDragPointerShapes[] = {
    {PS_DRAG, Qt::SizeAllCursor},       {PS_SIZE_WE, Qt::SizeHorCursor},   {PS_SIZE_NS, Qt::SizeVerCursor},
    {PS_SIZE_NWSE, Qt::SizeFDiagCursor}, {PS_SIZE_NESW, Qt::SizeBDiagCursor},
};
// Region attributes a click follows (kinds below this one, but not the empty attribute).
constexpr int kLastLinkAttributeKind = 32;
constexpr int kEmptyAttributeKind = 15;

}  // namespace

ViewPointer pointer_at(docDocument& doc, shpPoint p, int modifier) {
  ViewPointer out;
  const int info = get_region_info(doc, p, modifier);
  if (info == SI_INSIDE) return out;
  if (info != SI_NOTHING) {
    const PointerShape shape = pointer_shape_for(info);
    for (const DragPointerRow& row : kDragPointerShapes)
      if (row.shape == shape) {
        out.special = true;
        out.shape = row.cursor;
      }
    return out;
  }
  docRegion* region = nullptr;
  if (docRegionAttribute* a = doc.get_region_attribute(&region, p);
      a != nullptr && a->kind() <= kLastLinkAttributeKind && a->kind() != kEmptyAttributeKind) {
    out.special = true;
    out.shape = Qt::PointingHandCursor;
    out.link = a->command();
    return out;
  }
  out.help_prompt = true;
  return out;
}

}  // namespace desk
