// Paste Special's entries by place and the paste of the chosen one.
#include "clipboard/paste_special.h"

#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetmath/eq_region.h"

namespace paste_special_parts {
namespace {

const PasteSpecialEntry kText{"Text", "Inserts the contents of the Clipboard as plain text."};
const PasteSpecialEntry kRtf{"Rtf", "Inserts the contents of the Clipboard as formatted text."};
const PasteSpecialEntry kNumber{"Number", "Inserts the contents of the Clipboard as a number or a matrix."};
const PasteSpecialEntry kStringVar{"StringVar", "Inserts the contents of the Clipboard as a string."};
const PasteSpecialEntry kBitmapRegion{"Bitmap Region", "Inserts the contents of the Clipboard as a picture region."};
const PasteSpecialEntry kPictureRegion{"Picture Region", "Inserts the contents of the Clipboard as a picture region."};
const PasteSpecialEntry kBitmap{"Bitmap", "Inserts the contents of the Clipboard as a picture."};

void add_value_entry(std::vector<PasteSpecialEntry>& out, const PastePlace& p, const PasteFormats& f) {
  if (!f.plain_text) return;
  const bool number = f.numeric_text && (p.region == nullptr || p.placeholder != nullptr || p.replace_state);
  out.push_back(number ? kNumber : kStringVar);
}

int paste_special_in_text(docDocument& doc, const ClipDataObject& data, const PastePlace& p, const std::string& name) {
  PasteFormats f = paste_formats_of(data, doc);
  if (name == "Rtf") {
    f = PasteFormats{};
    f.rich_text = true;
  } else if (name == "Text") {
    f = PasteFormats{};
    f.plain_text = true;
  }
  return carry_out_paste_action(doc, data, p, choose_paste_action(p, f)) != kPasteNothing ? 1 : 0;
}

int paste_special_elsewhere(docDocument& doc, const ClipDataObject& data, const PastePlace& p, const std::string& name) {
  const shpPoint at = p.point;
  const shpBox box(at.x, at.y, at.x, at.y, at.x, at.y);
  if (name == "Rtf") return paste_rtf_as_text_region(doc, data, box);
  if (name == "Text") return paste_text_as_text_region(data, doc, at.x, at.y);
  if (name == "Number" || name == "StringVar") {
    if (p.region == nullptr) return paste_text_as_value_region(data, doc, at.x, at.y);
    if (p.equation == nullptr || p.placeholder == nullptr) return 0;
    return paste_text_as_value_into_equation(data, doc, *p.equation, p.placeholder);
  }
  if (p.region != nullptr) return 0;
  if (name == "Bitmap Region") return paste_bitmap_region_format(data, doc, at.x, at.y);
  if (name == "Picture Region") return paste_picture_region_format(data, doc, at.x, at.y);
  if (name == "Bitmap") return paste_dib_as_bitmap_region(data, doc, at.x, at.y);
  return 0;  // "HTML" and unknown names paste nothing
}

}  // namespace
}  // namespace paste_special_parts

std::vector<PasteSpecialEntry> paste_special_entries(const PastePlace& p, const PasteFormats& f) {
  using namespace paste_special_parts;
  std::vector<PasteSpecialEntry> out;
  if (p.equation != nullptr) {
    add_value_entry(out, p, f);
    return out;
  }
  if (p.text != nullptr) {
    if (f.plain_text) out.push_back(kText);
    if (f.rich_text) out.push_back(kRtf);
    return out;
  }
  if (p.region != nullptr) return out;
  if (!f.regions) {
    if (f.bitmap_region)
      out.push_back(kBitmapRegion);
    else if (f.metafile_region)
      out.push_back(kPictureRegion);
  }
  if (f.plain_text) out.push_back(kText);
  if (f.rich_text) out.push_back(kRtf);
  add_value_entry(out, p, f);
  if (f.bitmap) out.push_back(kBitmap);
  return out;
}

int paste_special(docDocument& doc, const ClipDataObject& data, const std::string& name) {
  const PastePlace place = paste_place_at_cursor(doc, data);
  UndoUnits* undo = doc.framework() != nullptr ? &doc.framework()->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("paste");
  int done = 0;
  try {
    done = place.text != nullptr ? paste_special_parts::paste_special_in_text(doc, data, place, name)
                                 : paste_special_parts::paste_special_elsewhere(doc, data, place, name);
  } catch (...) {
    if (undo != nullptr) undo->Close(false);
    throw;
  }
  if (undo != nullptr) undo->Close(true);
  refresh_views_after_paste(doc);
  return done;
}
