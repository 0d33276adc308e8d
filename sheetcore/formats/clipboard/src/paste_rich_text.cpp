// Pasting rich text: into a new text region or over a range of one, through the installed RTF
// readers.
#include <memory>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/record_storage.h"
#include "records/record_file.h"
#include "region_placing.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/text_region.h"
#include "sheetcore/undo_suspension.h"
#include "sheettext/text_undo.h"

namespace {

RtfInserter& inserter() {
  static RtfInserter current = &insert_rich_text;
  return current;
}

OwnRtfInserter& own_inserter() {
  static OwnRtfInserter current = &insert_own_rtf;
  return current;
}

// What a paste inserts into a region over [start, end): false when nothing was inserted.
class RtfSource {
 public:
  virtual ~RtfSource() = default;
  virtual bool insert(TextRegion& region, int32_t start, int32_t end) = 0;
};

class RichText final : public RtfSource {
 public:
  explicit RichText(std::string rtf) : rtf_(std::move(rtf)) {}
  bool insert(TextRegion& region, int32_t start, int32_t end) override {
    return inserter() != nullptr && inserter()(region, rtf_, start, end);
  }

 private:
  std::string rtf_;
};

class OwnRtf final : public RtfSource {
 public:
  explicit OwnRtf(RecordFilePtr file) : file_(std::move(file)) {}
  bool insert(TextRegion& region, int32_t start, int32_t end) override {
    return own_inserter() != nullptr && own_inserter()(region, *file_, start, end);
  }

 private:
  RecordFilePtr file_;  // released with the source
};

std::unique_ptr<RtfSource> fetch_rich_text(const ClipDataObject& data) {
  const auto medium = data.GetGlobalData(clipboard_formats().rich_text);
  if (medium == nullptr) return nullptr;
  return std::make_unique<RichText>(clip_text(*medium));
}

// The record file held in the storage's stream, in memory.
std::unique_ptr<RtfSource> fetch_own_rtf(const ClipDataObject& data) {
  const auto medium = data.GetData(clipboard_formats().own_rtf, ClipMediumKind::storage);
  if (medium == nullptr) return nullptr;
  RecordFilePtr file = tsry_file_from_storage(medium->bytes.data(), medium->bytes.size());
  // An empty body has nothing to paste.
  if (file == nullptr || file->length == 0) return nullptr;
  return std::make_unique<OwnRtf>(std::move(file));
}

// Any failure of the reader counts as nothing pasted; the insertion itself records no undo.
bool insert_guarded(RtfSource& source, TextRegion& region, int32_t start, int32_t end) {
  docDocument* doc = region.document();
  UndoRecordingPause suspended(doc != nullptr ? undo_manager_of(*doc) : nullptr);
  try {
    return source.insert(region, start, end);
  } catch (...) {  // a reader failure leaves the paste undone, never half-reported
    return false;
  }
}

int paste_as_region(docDocument& doc, std::unique_ptr<RtfSource> source, shpBox box, bool make_current) {
  if (source == nullptr) return 0;
  TextRegionPtr made = new_text_region(doc, box);
  if (made == nullptr) return 0;
  // The text goes in before the region joins the document: only its creation is recorded.
  if (!insert_guarded(*source, *made, 0, 0)) return 0;
  place_new_region(doc, std::move(made), box, make_current);
  return 1;
}

int paste_into(std::unique_ptr<RtfSource> source, TextRegion& text, int32_t start, int32_t end) {
  if (source == nullptr || start < 0 || end < start || end > text.get_size()) return 0;
  // The whole insertion, the equations it brings included, is one undo step.
  std::unique_ptr<TextRegion> before = txt::copy_text_region(text);
  if (!insert_guarded(*source, text, start, end)) return 0;
  txt::record_text_state(text, std::move(before), txt::EK_RTF);
  text.invalidate_window_rect(1);
  return 1;
}

}  // namespace

void set_rtf_inserter(RtfInserter r) { inserter() = r; }
void reset_rtf_inserter() { inserter() = &insert_rich_text; }
void set_own_rtf_inserter(OwnRtfInserter r) { own_inserter() = r; }
void reset_own_rtf_inserter() { own_inserter() = &insert_own_rtf; }

int paste_rtf_as_text_region(docDocument& doc, const ClipDataObject& data, shpBox box) {
  return paste_as_region(doc, fetch_rich_text(data), box, false);
}

int paste_rtf_into_text(const ClipDataObject& data, TextRegion& text, int32_t start, int32_t end) {
  return paste_into(fetch_rich_text(data), text, start, end);
}

int paste_tsry_rtf_as_text_region(docDocument& doc, const ClipDataObject& data, shpBox box) {
  return paste_as_region(doc, fetch_own_rtf(data), box, true);
}

int paste_tsry_rtf_into_text(const ClipDataObject& data, TextRegion& text, int32_t start, int32_t end) {
  return paste_into(fetch_own_rtf(data), text, start, end);
}
