// Pasting rich text: into a new text region or over a range of one. The RTF reader is installed
// through a seam; without it nothing is pasted.
#include <memory>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "region_placing.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/text_region.h"

namespace {

RtfInserter& inserter() {
  static RtfInserter current = nullptr;
  return current;
}

bool fetch_rtf(const ClipDataObject& data, std::string& out) {
  const auto medium = data.GetGlobalData(clipboard_formats().rich_text);
  if (medium == nullptr) return false;
  out = clip_text(*medium);
  return true;
}

// Inserts through the installed reader; any failure counts as nothing pasted.
bool insert_rtf(TextRegion& region, const std::string& rtf, int32_t start, int32_t end) {
  if (inserter() == nullptr) return false;
  try {
    return inserter()(region, rtf, start, end);
  } catch (...) {  // a reader failure leaves the paste undone, never half-reported
    return false;
  }
}

}  // namespace

void set_rtf_inserter(RtfInserter r) { inserter() = r; }
void reset_rtf_inserter() { inserter() = nullptr; }

int paste_rtf_as_text_region(docDocument& doc, const ClipDataObject& data, shpBox box) {
  std::string rtf;
  if (!fetch_rtf(data, rtf)) return 0;
  doc.snap_box_to_grid(box);
  auto* made = RegionObj<TextRegion>::create();
  if (made == nullptr) return 0;
  RegionPtr region(made);
  made->Init(doc.page_model(), doc.guiservice(), &doc.text_state(), &box);
  made->Attach(&doc);
  // The text goes in before the region joins the document: only its creation is recorded.
  if (!insert_rtf(*made, rtf, 0, 0)) return 0;
  place_new_region(doc, std::move(region), box, false);
  return 1;
}

int paste_rtf_into_text(const ClipDataObject& data, TextRegion& text, int32_t start, int32_t end) {
  std::string rtf;
  if (!fetch_rtf(data, rtf)) return 0;
  if (start < 0 || end < start || end > text.get_size()) return 0;
  if (!insert_rtf(text, rtf, start, end)) return 0;
  text.invalidate_window_rect(1);
  return 1;
}
