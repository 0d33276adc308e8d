// Copy and Cut of the region being edited, and the data source's bytes on the host clipboard.
#include <algorithm>
#include <string>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_actions.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/region_offer.h"
#include "clipboard/region_picture.h"
#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/readable_text.h"

namespace {

constexpr const char* kClipWorksheetPlainText = "text/plain";

// The standard formats other programs exchange, by the host's names: their bytes as they are,
// without a medium kind.
struct ClipWorksheetStandardName {
  ClipFormat format;
  const char* name;
  ClipMediumKind kind;
};
constexpr ClipWorksheetStandardName kClipWorksheetStandardNames[] = {
    {CF_TEXT, kClipWorksheetPlainText, ClipMediumKind::global},
    {CF_DIB, kDibHostFormatName, ClipMediumKind::global},
    {CF_METAFILEPICT, kMetafileHostFormatName, ClipMediumKind::metafile},
    {CF_HDROP, kFileListHostFormatName, ClipMediumKind::global},
};

bool clip_worksheet_is_standard_name(const std::string& name) {
  for (const ClipWorksheetStandardName& s : kClipWorksheetStandardNames)
    if (name == s.name) return true;
  return false;
}

// The data-flow tables' formats travel as the streams the tables write, without a medium kind.
bool clip_worksheet_is_table_stream(ClipFormat format) {
  return format == clipboard_formats().matrix || format == clipboard_formats().table_component;
}

// The host's name of a format; empty for formats that do not travel.
std::string clip_worksheet_host_name(ClipFormat format) {
  for (const ClipWorksheetStandardName& s : kClipWorksheetStandardNames)
    if (format == s.format) return s.name;
  return format >= 0xC000 ? GetClipboardFormatName(format) : std::string();
}

// The selection of a text region as [start, end); false without one.
bool clip_worksheet_text_range(TextRegion& text, int32_t& start, int32_t& end) {
  const std::unique_ptr<Selection> s = text.GetCurrentSelection();
  const auto* range = dynamic_cast<const txtSelection*>(s.get());
  if (range == nullptr) return false;
  start = static_cast<int32_t>(range->start());
  end = static_cast<int32_t>(range->end());
  if (end < start) std::swap(start, end);
  return true;
}

bool clip_worksheet_offers(const ClipDataSource& source, ClipFormat format) {
  for (const ClipDataSource::Entry& e : source.entries())
    if (e.format == format) return true;
  return false;
}

// What a region reads as in another program's text: an equation as its readable line, a text
// region as its characters.
std::string clip_worksheet_region_text(docRegion& region) {
  if (eqRegion* eq = region.castToEq()) return readable_text(eq->expression());
  if (region.region_type() == RK_TEXT) return static_cast<TextRegion&>(region).text();
  return {};
}

// Other programs take text: where the copied data has no plain text of its own, its readable
// line (lines for several regions).
void clip_worksheet_offer_text(ClipDataSource& source, const std::string& text) {
  if (text.empty() || clip_worksheet_offers(source, CF_TEXT)) return;
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  source.CacheGlobalData(CF_TEXT, std::move(bytes));
}

bool clip_worksheet_publish(std::shared_ptr<const ClipDataSource> source) {
  if (source == nullptr || source->empty()) return false;
  set_clipboard_contents(source);
  write_to_host_clipboard(*source, application_host().clipboard());
  return true;
}

}  // namespace

void write_to_host_clipboard(const ClipDataSource& source, Clipboard& clipboard) {
  if (!clipboard.open()) return;
  clipboard.empty_clipboard();
  // A device bitmap travels as the packed bitmap that stands for it, unless there is one.
  const bool bitmap_as_dib = !clip_worksheet_offers(source, CF_DIB);
  for (const ClipDataSource::Entry& e : source.entries()) {
    const bool travels_as_dib = e.format == CF_BITMAP && bitmap_as_dib && !e.medium.bytes.empty();
    const std::string name = travels_as_dib ? kDibHostFormatName : clip_worksheet_host_name(e.format);
    if (name.empty()) continue;
    std::vector<uint8_t> bytes;
    if (e.format == CF_TEXT) {
      for (uint8_t b : e.medium.bytes) {
        if (b == 0) break;
        bytes.push_back(b);
      }
    } else if (e.format == CF_HDROP) {
      const std::string list = uri_list_from_drop_list(e.medium.bytes);
      bytes.assign(list.begin(), list.end());
    } else if (travels_as_dib || clip_worksheet_is_standard_name(name) || e.format == clipboard_formats().rich_text ||
               clip_worksheet_is_table_stream(e.format)) {
      bytes = e.medium.bytes;
    } else {
      bytes.reserve(e.medium.bytes.size() + 1);
      bytes.push_back(static_cast<uint8_t>(e.medium.kind));
      bytes.insert(bytes.end(), e.medium.bytes.begin(), e.medium.bytes.end());
    }
    clipboard.set(name, std::move(bytes));
  }
  clipboard.close();
}

std::shared_ptr<const ClipDataSource> read_from_host_clipboard(Clipboard& clipboard) {
  auto source = std::make_shared<ClipDataSource>();
  // The worksheet's own formats first, in their registered order, then the standard ones.
  std::vector<std::pair<ClipFormat, std::string>> wanted;
  for (const std::string& name : clipboard.formats())
    if (!clip_worksheet_is_standard_name(name))
      if (const ClipFormat f = RegisterClipboardFormat(name); f != 0) wanted.emplace_back(f, name);
  std::sort(wanted.begin(), wanted.end());
  for (const auto& [format, name] : wanted) {
    const std::vector<uint8_t>* bytes = clipboard.get(name);
    if (bytes == nullptr || bytes->empty()) continue;
    // Rich text is exchanged with other programs as it is.
    if (format == clipboard_formats().rich_text) {
      source->CacheGlobalData(format, *bytes);
      continue;
    }
    if (clip_worksheet_is_table_stream(format)) {
      source->CacheData(format, {ClipMediumKind::stream, *bytes});
      continue;
    }
    if ((*bytes)[0] > static_cast<uint8_t>(ClipMediumKind::stream)) continue;
    ClipMedium medium{static_cast<ClipMediumKind>((*bytes)[0]), std::vector<uint8_t>(bytes->begin() + 1, bytes->end())};
    source->CacheData(format, std::move(medium));
  }
  for (const ClipWorksheetStandardName& s : kClipWorksheetStandardNames) {
    const std::vector<uint8_t>* bytes = clipboard.get(s.name);
    if (bytes == nullptr || bytes->empty()) continue;
    std::vector<uint8_t> block(*bytes);
    if (s.format == CF_TEXT) block.push_back(0);
    if (s.format == CF_HDROP) {
      block = drop_list_from_uri_list(std::string(bytes->begin(), bytes->end()));
      if (block.size() < 2) continue;
    }
    source->CacheData(s.format, {s.kind, std::move(block)});
  }
  return source;
}

bool copy_to_clipboard(docDocument& doc) {
  docRegion* current = doc.current_region();
  if (current == nullptr) {
    std::vector<docRegion*> marked;
    if (doc.get_marked_regions(marked) == 0 || marked.empty()) return false;
    auto source = std::make_shared<ClipDataSource>();
    try {
      source->CacheData(clipboard_formats().regions, marked_regions_to_storage(doc, false));
      source->CacheGlobalData(clipboard_formats().object_descriptor, own_regions_descriptor(doc));
    } catch (...) {
      return false;
    }
    // Their picture, as they lie in the worksheet, for those that take pictures.
    if (std::vector<uint8_t> picture = marked_regions_dib(doc); !picture.empty())
      source->CacheGlobalData(CF_DIB, std::move(picture));
    std::string lines;
    for (docRegion* r : marked) {
      const std::string line = clip_worksheet_region_text(*r);
      if (!line.empty()) lines += (lines.empty() ? "" : "\n") + line;
    }
    clip_worksheet_offer_text(*source, lines);
    return clip_worksheet_publish(source);
  }
  if (current->region_type() == RK_TEXT) {
    auto& text = static_cast<TextRegion&>(*current);
    int32_t start = 0, end = 0;
    if (!clip_worksheet_text_range(text, start, end) || !copy_text_range(text, start, end)) return false;
    return clip_worksheet_publish(clipboard_contents());
  }
  auto source = std::make_shared<ClipDataSource>();
  if (!offer_region_clipboard_formats(*source, &doc, *current, 0, false, false)) return false;
  if (eqRegion* eq = current->castToEq()) {
    // The part being copied: the current node (the top node for the whole expression).
    tree* part = eq->getCurrentNode();
    clip_worksheet_offer_text(*source, readable_text(part != nullptr ? part : eq->expression()));
  }
  return clip_worksheet_publish(source);
}

bool cut_to_clipboard(docDocument& doc) {
  if (!copy_to_clipboard(doc)) return false;
  // The document's cut: the marked regions, or the part of the region being edited (the whole
  // region when nothing of it is left), removed as one undo step with their places redrawn.
  doc.DeleteForCut();
  doc.document_changed(1);
  return true;
}
