// Paste: the clipboard's data where the document's cursor is, in the first format that suits
// the place.
#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "text_insertion_point.h"

namespace {

int paste_worksheet_into_equation(docDocument& doc, const ClipDataObject& data, eqRegion& eq) {
  const ClipboardFormats& f = clipboard_formats();
  if (data.IsDataAvailable(f.tree_node)) return paste_tree_into_equation(doc, data, eq);
  tree* at = eq.getCurrentNode();
  if (data.IsDataAvailable(CF_TEXT) && at != nullptr) {
    if (at->NTYPE() == nw::STRING) return paste_text_into_string_node(data, doc, eq, at);
    if (at->kind() == nk::NULLO) return paste_text_as_value_into_equation(data, doc, eq, at);
  }
  return 0;
}

int paste_worksheet_into_text(const ClipDataObject& data, TextRegion& text) {
  const ClipboardFormats& f = clipboard_formats();
  if (data.IsDataAvailable(f.equation_region) || data.IsDataAvailable(f.tree_node))
    return paste_equation_into_text(text, data);
  const int32_t at = text_insertion_point(text);
  if (data.IsDataAvailable(f.own_rtf)) return paste_tsry_rtf_into_text(data, text, at, at);
  if (data.IsDataAvailable(f.rich_text)) return paste_rtf_into_text(data, text, at, at);
  if (data.IsDataAvailable(CF_TEXT)) return paste_text_into_text_region(data, text);
  return 0;
}

int paste_worksheet_in_free_space(docDocument& doc, const ClipDataObject& data) {
  const ClipboardFormats& f = clipboard_formats();
  const shpPoint p = doc.cursor_delta();
  const shpBox at(p.x, p.y, p.x, p.y, p.x, p.y);
  if (data.IsDataAvailable(f.regions)) return paste_regions_format(doc, data, p.x, p.y);
  if (data.IsDataAvailable(f.equation_region)) return paste_equation_region_format(data, doc, p.x, p.y);
  if (data.IsDataAvailable(f.tree_node)) return paste_tree_as_equation_region(data, doc, at);
  if (data.IsDataAvailable(f.text_region)) return paste_text_region_format(doc, data, at);
  if (data.IsDataAvailable(f.reference_region)) return paste_reference_region_format(data, doc, p.x, p.y);
  if (data.IsDataAvailable(f.collapsed_area)) return paste_collapsed_area_format(data, doc, p.x, p.y);
  if (data.IsDataAvailable(f.docitem_region)) return paste_docitem_region_format(data, doc, p.x, p.y);
  if (data.IsDataAvailable(f.bitmap_region)) return paste_bitmap_region_format(data, doc, p.x, p.y);
  if (data.IsDataAvailable(f.metafile_region)) return paste_picture_region_format(data, doc, p.x, p.y);
  if (data.IsDataAvailable(f.own_rtf)) return paste_tsry_rtf_as_text_region(doc, data, at);
  if (data.IsDataAvailable(f.rich_text)) return paste_rtf_as_text_region(doc, data, at);
  if (data.IsDataAvailable(CF_TEXT))
    return paste_text_as_value_region(data, doc, p.x, p.y) != 0 ? 1 : paste_text_as_text_region(data, doc, p.x, p.y);
  return 0;
}

}  // namespace

int paste_from_clipboard(docDocument& doc) {
  std::shared_ptr<const ClipDataSource> source = read_from_host_clipboard(application_host().clipboard());
  if (source == nullptr || source->empty()) return 0;
  set_clipboard_contents(source);
  const ClipDataObject data(source);
  docRegion* current = doc.current_region();
  if (current == nullptr) return paste_worksheet_in_free_space(doc, data);
  if (eqRegion* eq = current->castToEq()) return paste_worksheet_into_equation(doc, data, *eq);
  if (current->region_type() == RK_TEXT) return paste_worksheet_into_text(data, static_cast<TextRegion&>(*current));
  return 0;
}
