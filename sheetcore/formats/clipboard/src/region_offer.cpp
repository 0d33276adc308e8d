#include "clipboard/region_offer.h"

#include <cstring>
#include <utility>

#include "bitmaps/dibitmap.h"
#include "clipboard/clipboard_formats.h"
#include "clipboard/lock_region_records.h"
#include "clipboard/record_storage.h"
#include "treeserial/storage_objects.h"
#include "records/record_file.h"
#include "rtf/character_stream.h"
#include "rtf/text_region_rtf.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/eq_clipboard.h"

const std::array<RegionOfferRow, 18> region_offer_table = {{
    {RDK_EQUATION_REGION, false, false, false},
    {RDK_TREE_NODE, false, false, false},
    {RDK_TEXT_REGION, true, false, false},
    {RDK_BITMAP_REGION, false, false, false},
    {RDK_METAFILE_REGION, false, false, false},
    {RDK_METAFILEPICT, false, true, false},
    {RDK_BITMAP, false, true, false},
    {RDK_PALETTE, false, true, false},
    {RDK_DIB, true, false, false},
    {RDK_LOCK_REGION, true, false, false},
    {RDK_COLLAPSED_AREA, true, false, false},
    {RDK_REFERENCE_REGION, true, false, false},
    {RDK_DOCITEM_REGION, true, false, false},
    {RDK_EMBED_SOURCE, true, false, false},
    {RDK_OBJECT_DESCRIPTOR, true, false, false},
    {RDK_TEXT, false, false, false},
    {RDK_RICH_TEXT, false, false, true},
    {RDK_OWN_RTF, false, false, true},
}};

namespace {

RegionDataRenderer& renderer() {
  static RegionDataRenderer current = &render_equation_region_data;
  return current;
}

// The archived kind each region type answers.
int archived_kind_of(int region_type) {
  switch (region_type) {
    case RK_EQUATION: return RDK_EQUATION_REGION;
    case RK_TEXT: return RDK_TEXT_REGION;
    case RK_INCLUDE: return RDK_REFERENCE_REGION;
    case RK_BITMAP: return RDK_BITMAP_REGION;
    case RK_METAFILE: return RDK_METAFILE_REGION;
    case RK_COLLAPSE_BAR: return RDK_COLLAPSED_AREA;
    default: return -1;
  }
}

// The format and medium kind of each data kind; format 0 for kinds cached nowhere.
struct KindFormat {
  ClipFormat format;
  ClipMediumKind medium;
};

KindFormat format_of(int kind) {
  const ClipboardFormats& f = clipboard_formats();
  switch (kind) {
    case RDK_EQUATION_REGION: return {f.equation_region, ClipMediumKind::storage};
    case RDK_DIB: return {CF_DIB, ClipMediumKind::global};
    case RDK_METAFILEPICT: return {CF_METAFILEPICT, ClipMediumKind::metafile};
    case RDK_TEXT: return {CF_TEXT, ClipMediumKind::global};
    case RDK_REFERENCE_REGION: return {f.reference_region, ClipMediumKind::storage};
    case RDK_LOCK_REGION: return {f.lock_region, ClipMediumKind::storage};
    case RDK_RICH_TEXT: return {f.rich_text, ClipMediumKind::global};
    case RDK_OWN_RTF: return {f.own_rtf, ClipMediumKind::storage};
    case RDK_BITMAP_REGION: return {f.bitmap_region, ClipMediumKind::storage};
    case RDK_METAFILE_REGION: return {f.metafile_region, ClipMediumKind::storage};
    case RDK_TEXT_REGION: return {f.text_region, ClipMediumKind::storage};
    case RDK_TREE_NODE: return {f.tree_node, ClipMediumKind::storage};
    case RDK_BITMAP: return {CF_BITMAP, ClipMediumKind::bitmap};
    case RDK_COLLAPSED_AREA: return {f.collapsed_area, ClipMediumKind::storage};
    case RDK_DOCITEM_REGION: return {f.docitem_region, ClipMediumKind::storage};
    case RDK_EMBED_SOURCE: return {f.embed_source, ClipMediumKind::storage};
    case RDK_OBJECT_DESCRIPTOR: return {f.object_descriptor, ClipMediumKind::global};
    case RDK_PALETTE: return {CF_PALETTE, ClipMediumKind::palette};
    default: return {0, ClipMediumKind::global};
  }
}

// The range a text region offers: its selection while it is edited and the selection is not
// collapsed, else (and for `whole`) the whole text.
std::pair<int32_t, int32_t> offered_range(TextRegion& text, bool whole) {
  const SelectRange& s = text.selection();
  if (whole || text.edit.editing == 0 || (s.flags & SelectRange::COLLAPSED) != 0 || s.start.pos < 0 ||
      s.end.pos > text.get_size() || s.start.pos >= s.end.pos)
    return {0, text.get_size()};
  return {s.start.pos, s.end.pos};
}

// Whether only part of an edited text region is selected (the region itself is then not offered).
bool part_selected(docRegion& region) {
  auto* text = dynamic_cast<TextRegion*>(&region);
  if (text == nullptr) return false;
  const auto [start, end] = offered_range(*text, false);
  return start > 0 || end < text->get_size();
}

}  // namespace

bool rich_text_of(TextRegion& text, int32_t start, int32_t end, ClipMedium& out) {
  MemoryStream rtf;
  if (extract_rtf(text, start, end, rtf, nullptr, true) == 0) return false;
  out = {ClipMediumKind::global, std::vector<uint8_t>(rtf.written().begin(), rtf.written().end())};
  out.bytes.push_back(0);
  return true;
}

bool own_rtf_of(TextRegion& text, int32_t start, int32_t end, ClipMedium& out) {
  RecordFilePtr file = begun_memory_record_file();
  if (file == nullptr) return false;
  {
    TsryFileStream rtf(file.get());
    if (extract_rtf(text, start, end, rtf) == 0) return false;
  }
  out = {ClipMediumKind::storage, record_file_to_storage(std::move(file))};
  return true;
}

// Equation regions render their own kinds; every other region and kind as `render_region_data`.
void set_region_data_renderer(RegionDataRenderer r) { renderer() = r != nullptr ? r : &render_equation_region_data; }
void reset_region_data_renderer() { renderer() = &render_equation_region_data; }

bool render_region_data(docRegion& region, docDocument* document, int kind, int mode, ClipMedium& out) {
  if (kind == RDK_TEXT_REGION && part_selected(region)) return false;
  // An area marker travels with its partner as their legacy records.
  if (kind == RDK_LOCK_REGION) {
    Lock* marker = region.castToLock();
    if (marker == nullptr) return false;
    std::vector<uint8_t> storage = lock_region_storage(*marker);
    if (storage.empty()) return false;
    out = {ClipMediumKind::storage, std::move(storage)};
    return true;
  }
  if (kind == archived_kind_of(region.region_type()) ||
      (kind == RDK_DOCITEM_REGION && dynamic_cast<DocItem*>(&region) != nullptr)) {
    out = archive_to_storage(region, document);
    return true;
  }
  if (kind == RDK_TREE_NODE) {
    auto* eq = dynamic_cast<eqRegion*>(&region);
    if (eq == nullptr || eq->expression() == nullptr) return false;
    out = tree_to_storage(eq->expression());
    return true;
  }
  if (kind == RDK_TEXT) {
    auto* text = dynamic_cast<TextRegion*>(&region);
    if (text == nullptr) return false;
    const auto [start, end] = offered_range(*text, mode == 1);
    const std::string chars = text->text().substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    out = {ClipMediumKind::global, std::vector<uint8_t>(chars.begin(), chars.end())};
    out.bytes.push_back(0);
    return true;
  }
  if (kind == RDK_RICH_TEXT || kind == RDK_OWN_RTF) {
    auto* text = dynamic_cast<TextRegion*>(&region);
    if (text == nullptr) return false;
    const auto [start, end] = offered_range(*text, mode == 1);
    return kind == RDK_RICH_TEXT ? rich_text_of(*text, start, end, out) : own_rtf_of(*text, start, end, out);
  }
  if (kind == RDK_DIB) {
    // A bitmap region's bits, or the picture an embedded object shows.
    const ts_dibitmap* dib = nullptr;
    if (auto* bitmap = dynamic_cast<BitmapRegion*>(&region)) dib = bitmap->GetDIB();
    if (auto* item = dynamic_cast<COleDocItem*>(&region)) dib = item->picture();
    if (dib == nullptr || !dib->IsValid()) return false;
    out = {ClipMediumKind::global, dib->block()};
    return true;
  }
  return false;
}

bool cache_region_clipboard_data(ClipDataSource& source, ClipMedium data, int kind) {
  const KindFormat kf = format_of(kind);
  if (kf.format == 0) return false;
  // Embedded-object data is cached as given, and not at all when the region gave none.
  if ((kind == RDK_EMBED_SOURCE || kind == RDK_OBJECT_DESCRIPTOR) && data.bytes.empty()) return false;
  data.kind = kf.medium;
  source.CacheData(kf.format, std::move(data));
  return true;
}

bool offer_region_clipboard_formats(ClipDataSource& source, docDocument* document, docRegion& region,
                                    int mode, bool not_for_link, bool no_rtf) {
  bool offered = false;
  for (const RegionOfferRow& row : region_offer_table) {
    if ((row.not_when_linking && not_for_link) || (row.no_rtf && no_rtf)) continue;
    ClipMedium data;
    try {
      if (!renderer()(region, document, row.kind, row.whole_region ? 1 : mode, data)) continue;
    } catch (...) {  // a kind the region cannot write is not offered; the others still are
      continue;
    }
    offered = cache_region_clipboard_data(source, std::move(data), row.kind) || offered;
  }
  return offered;
}

bool render_equation_region_data(docRegion& region, docDocument* document, int kind, int mode, ClipMedium& out) {
  eqRegion* eq = region.castToEq();
  const bool own = kind == RCK_REGION || kind == RCK_SUBEXPRESSION || kind == RCK_TEXT || kind == RCK_BITMAP;
  if (eq == nullptr || !own) return render_region_data(region, document, kind, mode, out);
  tsData data;
  if (eq->getClipboardData(kind, &data, mode, nullptr) != 1) return false;
  if (kind == RCK_TEXT) {
    const char* text = data.text.get();
    out = {ClipMediumKind::global, std::vector<uint8_t>(text, text + std::strlen(text) + 1)};
  } else if (kind == RCK_BITMAP) {
    out = {ClipMediumKind::bitmap, data.bitmap->block()};
  } else {
    out = std::move(data.storage);
  }
  return true;
}
