// The paste action of a place and the data's formats, and carrying it out as one undo step.
#include "clipboard/paste_actions.h"

#include <algorithm>
#include <cstring>

#include "clipboard/clipboard_formats.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_selection.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/pasted_values.h"
#include "sheetmath/tree.h"
#include "text_insertion_point.h"

namespace paste_actions {
namespace {

// {5C4A3E10-7B21-4D6F-9A38-2E61C0B7D4A9}, little-endian as the descriptor carries it.
constexpr uint8_t kWorksheetClassId[16] = {0x10, 0x3E, 0x4A, 0x5C, 0x21, 0x7B, 0x6F, 0x4D,
                                           0x9A, 0x38, 0x2E, 0x61, 0xC0, 0xB7, 0xD4, 0xA9};

void put32(std::vector<uint8_t>& out, size_t at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t get32(const std::vector<uint8_t>& in, size_t at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in[at + i]) << (8 * i);
  return static_cast<int32_t>(u);
}

// The plain text of the data as a C string (empty without text).
std::string plain_text_of(const ClipDataObject& data) {
  const std::unique_ptr<ClipMedium> medium = data.GetGlobalData(CF_TEXT);
  return medium == nullptr ? std::string() : clip_text(*medium);
}

// Dropped files name a worksheet or an e-book.
bool names_own_files(const ClipDataObject& data) {
  const std::unique_ptr<ClipMedium> medium = data.GetGlobalData(CF_HDROP);
  if (medium == nullptr) return false;
  std::string name;
  for (uint8_t b : medium->bytes) {
    if (b != 0) {
      name.push_back(static_cast<char>(b));
      continue;
    }
    if (name.empty()) break;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* ext : {".tsd", ".brx", ".tst", ".hbk"})
      if (lower.size() > 4 && name.size() <= 1000 && lower.compare(lower.size() - 4, 4, ext) == 0) return true;
    name.clear();
  }
  return false;
}

int32_t clamped(int32_t v) { return std::max<int32_t>(v, 0); }

}  // namespace
}  // namespace paste_actions

PasteFormats paste_formats_of(const ClipDataObject& data, const docDocument& doc) {
  const ClipboardFormats& f = clipboard_formats();
  PasteFormats p;
  p.text_region = data.IsDataAvailable(f.text_region);
  p.regions = data.IsDataAvailable(f.regions);
  p.tree_node = data.IsDataAvailable(f.tree_node);
  p.own_rtf = data.IsDataAvailable(f.own_rtf);
  p.rich_text = data.IsDataAvailable(f.rich_text);
  p.plain_text = data.IsDataAvailable(CF_TEXT);
  p.bitmap = data.IsDataAvailable(CF_BITMAP) || data.IsDataAvailable(CF_DIB);
  p.picture = data.IsDataAvailable(CF_METAFILEPICT);
  p.equation_region = data.IsDataAvailable(f.equation_region);
  p.reference_region = data.IsDataAvailable(f.reference_region);
  p.collapsed_area = data.IsDataAvailable(f.collapsed_area);
  p.lock_region = data.IsDataAvailable(f.lock_region);
  p.docitem_region = data.IsDataAvailable(f.docitem_region);
  p.bitmap_region = data.IsDataAvailable(f.bitmap_region);
  p.metafile_region = data.IsDataAvailable(f.metafile_region);
  p.matrix = data.IsDataAvailable(f.matrix);
  p.table = data.IsDataAvailable(f.table_component);
  p.own_files = paste_actions::names_own_files(data);
  if (p.plain_text && doc.allocator() != nullptr) {
    const std::string text = paste_actions::plain_text_of(data);
    p.numeric_text = !text.empty() && text_is_numeric_data(text.c_str(), doc.allocator());
  }
  return p;
}

std::vector<uint8_t> make_object_descriptor(const ObjectDescriptor& d) {
  std::vector<uint8_t> out(kObjectDescriptorSize, 0);
  paste_actions::put32(out, 0, static_cast<int32_t>(kObjectDescriptorSize));
  std::memcpy(out.data() + 4, d.class_id, 16);
  paste_actions::put32(out, 20, 1);  // the content aspect
  paste_actions::put32(out, 24, d.width);
  paste_actions::put32(out, 28, d.height);
  paste_actions::put32(out, 32, d.drag_x);
  paste_actions::put32(out, 36, d.drag_y);
  return out;
}

bool read_object_descriptor(const ClipDataObject& data, ObjectDescriptor& out) {
  out = ObjectDescriptor{};
  const std::unique_ptr<ClipMedium> medium = data.GetGlobalData(clipboard_formats().object_descriptor);
  if (medium == nullptr || medium->bytes.size() < kObjectDescriptorSize) return false;
  const std::vector<uint8_t>& b = medium->bytes;
  std::memcpy(out.class_id, b.data() + 4, 16);
  out.width = paste_actions::get32(b, 24);
  out.height = paste_actions::get32(b, 28);
  out.drag_x = paste_actions::get32(b, 32);
  out.drag_y = paste_actions::get32(b, 36);
  return true;
}

std::vector<uint8_t> own_regions_descriptor(docDocument& doc) {
  ObjectDescriptor d;
  std::memcpy(d.class_id, worksheet_class_id(), 16);
  shpBox box;
  if (doc.get_marked_regions_box(box, 0) != 0) {
    d.width = box.width();
    d.height = box.height();
  }
  return make_object_descriptor(d);
}

const uint8_t* worksheet_class_id() { return paste_actions::kWorksheetClassId; }

ClipFormat drag_marker_format() { return RegisterClipboardFormat("Drag Format"); }

bool is_own_data(const ClipDataObject& data) {
  if (data.IsDataAvailable(drag_marker_format())) return true;
  ObjectDescriptor d;
  return read_object_descriptor(data, d) && std::memcmp(d.class_id, worksheet_class_id(), 16) == 0;
}

PastePlace paste_place_at_cursor(docDocument& doc, const ClipDataObject& data) {
  PastePlace place;
  place.own_data = is_own_data(data);
  place.point = place.offset_point = place.move_target = doc.cursor_delta();
  place.region = doc.current_region();
  if (place.region == nullptr) return place;
  if (place.region->region_type() == RK_TEXT) {
    place.text = static_cast<TextRegion*>(place.region);
    const auto selection = place.text->GetCurrentSelection();
    const auto* range = dynamic_cast<const txtSelection*>(selection.get());
    place.text_start = place.text_end = text_insertion_point(*place.text);
    if (range != nullptr && static_cast<int64_t>(range->end()) <= place.text->get_size()) {
      place.text_start = static_cast<int32_t>(std::min(range->start(), range->end()));
      place.text_end = static_cast<int32_t>(std::max(range->start(), range->end()));
    }
    return place;
  }
  place.equation = place.region->castToEq();
  if (place.equation == nullptr) return place;
  place.replace_state = place.equation->mark().state == eqMarkRecord::PENDING_DELETE;
  tree* at = place.equation->getCurrentNode();
  if (!place.replace_state && at != nullptr) {
    if (at->NTYPE() == nw::NULLO) place.placeholder = at;
    if (at->NTYPE() == nw::STRING) place.string_node = at;
  }
  return place;
}

int choose_paste_action(const PastePlace& p, const PasteFormats& f) {
  if (p.region != nullptr) {
    if (p.text != nullptr) {
      if (f.own_rtf) return kPasteOwnRtfIntoText;
      if (f.rich_text) return kPasteRtfIntoText;
      if (f.tree_node) return kPasteEquationIntoText;
      if (f.plain_text) return kPasteTextIntoText;
      return kPasteNothing;
    }
    if (p.equation == nullptr) return kPasteNothing;
    if (f.tree_node) {
      if (p.replace_state) return kPasteTreeIntoEquation;
      if (p.placeholder != nullptr) return kPasteTreeIntoNode;
    }
    if (f.matrix) return kPasteMatrix;
    if (f.table) return kPasteTable;
    if (!f.plain_text) return kPasteNothing;
    if (p.placeholder != nullptr || p.replace_state) return kPasteValueIntoEquation;
    if (p.string_node != nullptr) return kPasteTextIntoString;
    return kPasteNothing;
  }
  if (p.own_data) return kPasteRegionsFormat;
  return first_offered_action({
      {f.metafile_region, kPastePictureRegionFormat}, {f.text_region, kPasteTextRegionFormat},
      {f.equation_region, kPasteEquationRegionFormat}, {f.reference_region, kPasteReferenceRegion},
      {f.collapsed_area, kPasteCollapsedArea},         {f.lock_region, kPasteLockRegion},
      {f.bitmap_region, kPasteBitmapRegionFormat},     {f.docitem_region, kPasteDocItemRegion},
      {f.tree_node, kPasteTreeAsEquation},
      {f.embedded_object, kPasteEmbeddedObject},       {f.matrix, kPasteMatrix},
      {f.table, kPasteTable},                          {f.numeric_text, kPasteTextAsValue},
      {f.own_rtf, kPasteOwnRtfAsTextRegion},           {f.rich_text, kPasteRtfAsTextRegion},
      {f.plain_text, kPasteTextAsTextRegion},          {f.regions, kPasteRegionsFormat},
      {f.picture, kPasteMetafileAsPicture},            {f.bitmap, kPasteDibAsBitmap},
  });
}

int first_offered_action(std::initializer_list<std::pair<bool, int>> order) {
  for (const auto& [offered, action] : order)
    if (offered) return action;
  return kPasteNothing;
}

namespace paste_actions {
namespace {

// The tree into the equation's placeholder: at the cursor the equation's own paste (which adds
// parentheses by precedence), elsewhere in place of the node.
int tree_into_placeholder(docDocument& doc, const ClipDataObject& data, const PastePlace& p) {
  if (p.equation == nullptr || p.placeholder == nullptr) return 0;
  if (p.placeholder_is_cursor || p.placeholder == p.equation->getCurrentNode())
    return paste_tree_into_equation(doc, data, *p.equation);
  return paste_tree_into_node(doc, data, *p.equation, p.placeholder);
}

int run_primitive(docDocument& doc, const ClipDataObject& data, const PastePlace& p, int action,
                  DroppedFileOpener opener, void* context) {
  const shpPoint at = p.point;
  const shpBox box(at.x, at.y, at.x, at.y, at.x, at.y);
  const int32_t ox = p.offset_point.x, oy = p.offset_point.y;
  switch (action) {
    case kPasteTextRegionFormat: return paste_text_region_format(doc, data, box);
    case kPasteEquationRegionFormat: return paste_equation_region_format(data, doc, clamped(ox), clamped(oy));
    case kPasteTreeAsEquation: return paste_tree_as_equation_region(data, doc, box);
    case kPasteReferenceRegion: return paste_reference_region_format(data, doc, at.x, at.y);
    case kPasteCollapsedArea: return paste_collapsed_area_format(data, doc, at.x, at.y);
    case kPasteLockRegion: return paste_lock_region_format(data, doc, at.x, at.y);
    case kPasteBitmapRegionFormat: return paste_bitmap_region_format(data, doc, at.x, at.y);
    case kPastePictureRegionFormat: return paste_picture_region_format(data, doc, at.x, at.y);
    case kPasteTextAsValue: return paste_text_as_value_region(data, doc, at.x, at.y);
    case kPasteTextAsTextRegion: return paste_text_as_text_region(data, doc, at.x, at.y);
    case kPasteDibAsBitmap: return paste_dib_as_bitmap_region(data, doc, clamped(ox), clamped(oy));
    case kPasteMetafileAsPicture: return paste_metafile_as_picture(data, doc, clamped(ox), clamped(oy));
    case kPasteRtfAsTextRegion: return paste_rtf_as_text_region(doc, data, box);
    case kPasteOwnRtfAsTextRegion: return paste_tsry_rtf_as_text_region(doc, data, box);
    case kPasteEquationIntoText: return p.text != nullptr ? paste_equation_into_text(*p.text, data) : 0;
    case kPasteDocItemRegion: return paste_docitem_region_format(data, doc, at.x, at.y);
    case kPasteOpenFiles:
      if (opener != nullptr) open_dropped_files(data, opener, context);
      return 1;
    case kPasteValueIntoEquation:
      if (p.equation == nullptr) return paste_text_as_value_region(data, doc, at.x, at.y);
      return p.placeholder != nullptr ? paste_text_as_value_into_equation(data, doc, *p.equation, p.placeholder) : 0;
    case kPasteTextIntoText: return p.text != nullptr ? paste_text_into_text_region(data, *p.text) : 0;
    case kPasteOwnRtfIntoText:
      return p.text != nullptr ? paste_tsry_rtf_into_text(data, *p.text, p.text_start, p.text_end) : 0;
    case kPasteRtfIntoText: return p.text != nullptr ? paste_rtf_into_text(data, *p.text, p.text_start, p.text_end) : 0;
    case kPasteTreeIntoNode: return tree_into_placeholder(doc, data, p);
    case kPasteTreeIntoEquation: return p.equation != nullptr ? paste_tree_into_equation(doc, data, *p.equation) : 0;
    case kPasteTextIntoString:
      return p.equation != nullptr && p.string_node != nullptr
                 ? paste_text_into_string_node(data, doc, *p.equation, p.string_node)
                 : 0;
    case kPasteRegionsFormat: return paste_regions_format(doc, data, clamped(ox), clamped(oy));
    case kPasteMoveRegions:
      return drag_regions(doc, {clamped(p.move_target.x), clamped(p.move_target.y)}, {0, 0}) ? 1 : 0;
    case kPasteMatrix: {
      // Unreadable matrix data: the text beside it stands for it.
      bool too_large = false;
      if (paste_matrix_format(data, doc, p.equation, at.x, at.y, &too_large) != 0) return 1;
      return too_large ? 0 : paste_text_as_value_region(data, doc, at.x, at.y);
    }
    case kPasteTable: return paste_table_component_format(data, doc, p.equation, at.x, at.y);
    default: return 0;
  }
}

}  // namespace
}  // namespace paste_actions

int carry_out_paste_action(docDocument& doc, const ClipDataObject& data, const PastePlace& place, int action,
                           DroppedFileOpener opener, void* context) {
  if (action == kPasteNothing) return kPasteNothing;
  if (action == kPasteOpenFiles) {
    paste_actions::run_primitive(doc, data, place, action, opener, context);
    return action;
  }
  UndoUnits* undo = doc.framework() != nullptr ? &doc.framework()->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("paste");
  int done = 0;
  try {
    done = paste_actions::run_primitive(doc, data, place, action, opener, context);
  } catch (...) {
    if (undo != nullptr) undo->Close(false);
    throw;
  }
  if (undo != nullptr) undo->Close(done != 0);
  return done != 0 ? action : kPasteNothing;
}

int paste_data_at_cursor(docDocument& doc, const ClipDataObject& data, DroppedFileOpener opener, void* context) {
  const PastePlace place = paste_place_at_cursor(doc, data);
  const int action = choose_paste_action(place, paste_formats_of(data, doc));
  return carry_out_paste_action(doc, data, place, action, opener, context);
}

void refresh_views_after_paste(docDocument& doc) {
  // A single pasted region is entered: its answer shows all the same.
  doc.UpdateAllViews(HINT_RESULTS);
  doc.UpdateAllViews(HINT_REDRAW);
}
