// What a collapse bar tells about the regions it hides: each one in reading order, an
// equation with the error it shows.
#include <ostream>

#include "sheetcore/area_bar.h"
#include "sheetcore/deep_iter.h"
#include "sheetcore/document.h"

namespace {

struct KindName {
  int kind;
  const char* name;
};

constexpr KindName kNames[] = {
    {RK_EQUATION, "eqRegion"},         {RK_PAGEBREAK, "PageBreak"},     {RK_LOCK, "Lock region"},
    {RK_INCLUDE, "Include region"},    {RK_WINDOW_PROXY, "WindowProxy region"},
    {RK_BITMAP, "BitmapRegion"},       {RK_METAFILE, "MetafileRegion"},
};

const char* kind_name(docRegion& r) {
  for (const KindName& k : kNames)
    if (k.kind == r.region_type()) return k.name;
  return r.getType();
}

void describe(std::ostream& out, docRegion& r) {
  if (CollapseBar* bar = r.castToCollapseBar()) {
    bar->printf(out);
    return;
  }
  out << kind_name(r);
  if (r.calculates()) {
    const void* owner = nullptr;
    const char* text = nullptr;
    int x = 0, y = 0;
    if (r.calc_error_info(owner, text, x, y)) out << ", error = " << (text != nullptr ? text : "");
  }
  out << "\n";
}

}  // namespace

void CollapseBar::printf(std::ostream& out) const {
  out << "CollapseBar, containing these regions: \n{\n";
  if (const auto* area = dynamic_cast<const AreaBar*>(this); area != nullptr && area->shadow() != nullptr) {
    docDeepIter walk(area->shadow());
    while (docRegion* r = walk.next_region()) describe(out, *r);
  }
  out << "}\n";
}
