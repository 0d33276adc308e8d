// Pasting regions that travel archived in a storage.
#include <memory>

#include "bitmaps/dibitmap.h"
#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "treeserial/storage_objects.h"
#include "region_placing.h"
#include "sheetcore/region_obj.h"
#include "text_insertion_point.h"
#include "draw/graphics_context.h"
#include "sheettext/embedded_regions.h"
#include "sheettext/text_layout.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

// The archived region of the format, of exactly the expected kind, or null.
RegionPtr read_region(const ClipDataObject& data, ClipFormat format, docDocument* doc,
                                       bool with_locator, const tsRuntimeClass* expected) {
  const auto medium = data.GetData(format, ClipMediumKind::storage);
  if (medium == nullptr) return nullptr;
  Locator base = doc != nullptr && with_locator ? doc->get_file_name() : Locator();
  std::unique_ptr<tsObject> object = read_from_storage(*medium, doc, with_locator ? &base : nullptr, expected);
  // The class check above already refused any other class; this keeps the pointer's type.
  auto* region = dynamic_cast<docRegion*>(object.get());
  if (region == nullptr) return nullptr;
  object.release();
  return RegionPtr(region);
}

int paste_at_point(const ClipDataObject& data, ClipFormat format, docDocument& doc, int32_t x, int32_t y,
                   const tsRuntimeClass* expected) {
  RegionPtr region = read_region(data, format, &doc, true, expected);
  if (region == nullptr) return 0;
  const shpBox box = box_at_point(*region, x, y);
  place_new_region(doc, std::move(region), box);
  return 1;
}

}  // namespace

// A pasted equation becomes the current region, marked changed with its units, and goes to
// the engine.
int paste_equation_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  RegionPtr region = read_region(data, clipboard_formats().equation_region, &doc, true, &eqRegion::tsclasseqRegion);
  if (region == nullptr) return 0;
  if (doc.current_region() != nullptr) doc.go_into_limbo();
  auto* eq = static_cast<eqRegion*>(region.get());
  const shpBox box = box_at_point(*eq, x, y);
  place_new_region(doc, std::move(region), box, false);
  doc.set_current_region(eq);
  eq->set_status(eqRegion::UNITS_CHANGED | eqRegion::CHANGED);
  if (doc.engine() != nullptr) eq->UpdateToComputeEngine(doc.engine());
  return 1;
}

int paste_reference_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  return paste_at_point(data, clipboard_formats().reference_region, doc, x, y, &Include::tsclassInclude);
}

int paste_collapsed_area_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  return paste_at_point(data, clipboard_formats().collapsed_area, doc, x, y, &CollapseBar::tsclassCollapseBar);
}

int paste_bitmap_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  return paste_at_point(data, clipboard_formats().bitmap_region, doc, x, y, &BitmapRegion::tsclassBitmapRegion);
}

int paste_picture_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  return paste_at_point(data, clipboard_formats().metafile_region, doc, x, y,
                        &MetafileRegion::tsclassMetafileRegion);
}

int paste_docitem_region_format(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  RegionPtr region = read_region(data, clipboard_formats().docitem_region, &doc, true, &DocItem::tsclassDocItem);
  if (region == nullptr) return 0;
  // The object's picture is not archived with it; a block that does not hold a whole bitmap
  // leaves the frame.
  if (auto* item = dynamic_cast<COleDocItem*>(region.get()); item != nullptr) {
    if (auto dib = data.GetGlobalData(CF_DIB); dib != nullptr) {
      auto picture = std::make_unique<ts_dibitmap>();
      if (picture->attach(std::move(dib->bytes))) item->set_picture(std::move(picture));
    }
  }
  const shpBox box = box_at_point(*region, x, y);
  place_new_region(doc, std::move(region), box);
  return 1;
}

int paste_text_region_format(docDocument& doc, const ClipDataObject& data, shpBox box) {
  RegionPtr region =
      read_region(data, clipboard_formats().text_region, &doc, false, &TextRegion::tsclassTextRegion);
  if (region == nullptr) return 0;
  if (doc.locked_areas().overlaps_locked({box}, {0, 0})) return 0;
  place_new_region(doc, std::move(region), box);
  return 1;
}

namespace {

// A new equation region holding the archived tree, or null.
RegionPtr equation_from_tree(const ClipDataObject& data, docDocument* doc, const shpBox& box) {
  const auto medium = data.GetData(clipboard_formats().tree_node, ClipMediumKind::storage);
  if (medium == nullptr) return nullptr;
  tree* expression = read_tree_from_storage(*medium);
  // A whole equation's tree: its expression below its own root.
  while (expression != nullptr && expression->kind() == nk::EROOT) {
    tree* inner = expression->right;
    expression->right = nullptr;
    if (inner != nullptr) inner->parent = nullptr;
    selltree(expression);
    expression = inner;
  }
  if (expression == nullptr) return nullptr;
  auto* eq = RegionObj<eqRegion>::create();
  if (eq == nullptr) {
    selltree(expression);
    return nullptr;
  }
  RegionPtr region(eq);
  eq->Init(&box);
  if (doc != nullptr) eq->Attach(doc);
  eq->set_expression(expression);
  return region;
}

}  // namespace

int paste_tree_as_equation_region(const ClipDataObject& data, docDocument& doc, shpBox box) {
  RegionPtr region = equation_from_tree(data, &doc, box);
  if (region == nullptr) return 0;
  place_new_region(doc, std::move(region), box);
  return 1;
}

int paste_equation_into_text(TextRegion& text, const ClipDataObject& data) {
  const ClipFormat equation = clipboard_formats().equation_region;
  RegionPtr region = data.IsDataAvailable(equation)
                         ? read_region(data, equation, nullptr, false, &eqRegion::tsclasseqRegion)
                         : equation_from_tree(data, nullptr, shpBox());
  if (region == nullptr) return 0;
  const int32_t at = text_insertion_point(text);
  // In a text of a document the equation joins the document and is calculated.
  if (text.document() != nullptr) {
    const std::unique_ptr<dspGraphicsContext> ic = textlayout::screen_measuring_context();
    if (textlayout::insert_equation(text, ic.get(), region.get(), at) == 0) return 0;
  } else if (text.insert_equation(at, region.get()) == 0) {
    return 0;
  }
  region.release();
  return 1;
}
