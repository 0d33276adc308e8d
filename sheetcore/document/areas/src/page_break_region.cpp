#include <cstring>
#include <memory>

#include "draw/gdi_objects.h"
#include "draw/graphics_context.h"
#include "records/record_io.h"
#include "sheetcore/area_records.h"
#include "sheetcore/document.h"
#include "sheetcore/page_break_forms.h"
#include "sheetcore/region_kinds.h"

namespace {

const tsryRGBcolor kBreakLineColor{192, 192, 192};

}  // namespace

int32_t PageBreak::grid_height() const {
  const docDocument* doc = document();
  return doc != nullptr ? doc->grid().y : kGridW;
}

void PageBreak::Init(const shpBox& at) { setBox(page_break_box(at, grid_height())); }

void PageBreak::show(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const docDocument* doc = document();
  if (doc != nullptr && doc->is_handbook()) return;
  if (gc->dspIsPrinter() || gc->IsMetafileGC() || gc->IsMemoryGC()) return;
  const shpBox b = getBox();
  gc->dspRectangle(shpRect(0, 0, b.width(), b.height()), get_background_color(nullptr, nullptr));
  if (std::unique_ptr<tsPen> pen{gc->create_pen(PEN_SOLID, 1, kBreakLineColor)}) {
    tsPen* previous = gc->dspSelectPen(pen.get());
    gc->dspMoveTo(0, 0);
    gc->dspLineTo(8000, 0);
    gc->dspSelectPen(previous);
  }
}

void PageBreak::handle_insertion() {
  docDocument* doc = document();
  // A body being read rebuilds the page division once when it ends.
  if (doc == nullptr || doc->get_reading()) return;
  doc->initialize_vert_boundary_array(false);
  doc->UpdateAllViews(13);
}

int PageBreak::enter(int, int, int) {
  if (docDocument* doc = document()) doc->go_into_limbo();
  return 0;
}

int PageBreak::key(int code) {
  if (!is_page_break_key(code)) return 0;
  if (GetFlag(0x002) == 0) {
    const shpBox now = getBox();
    shpBox shape = page_break_key_shape(grid_height());
    shape.translate(shpPoint(now.left() - shape.left(), now.alignPtY() - shape.alignPtY()));
    setBox(shape);
    if (shape.top() < 0) {
      if (docDocument* doc = document()) doc->insert_or_delete_lines(-shape.top(), shape.top() - 1);
    }
  }
  SetFlag(0u, RF_REMOVE_AFTER_KEY);
  return 1;
}

int PageBreak::read(const char* body_record) const {
  if (body_record == nullptr) return 0;
  return is_page_break_record(body_record) ? 1 : 0;
}

int PageBreak::write(TSRY_FILE* file) const {
  if (file == nullptr) return 0;
  return wrtrec(file, page_break_record()) == 0 ? 1 : 0;
}

std::string PageBreak::export_html_at(const shpBox& b) const { return page_break_html(b.top(), b.left()); }
