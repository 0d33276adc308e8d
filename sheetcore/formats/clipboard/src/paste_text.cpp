// Pasting plain text: as a value, as a new text region, into a text region.
#include <cstring>
#include <memory>

#include "clipboard/paste_primitives.h"
#include "display/numerical_format.h"
#include "region_placing.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/document.h"
#include "sheetcore/text_region.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/pasted_values.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "text_insertion_point.h"
#include "value_tree_pasting.h"

std::string clip_text(const ClipMedium& medium) {
  const auto* chars = reinterpret_cast<const char*>(medium.bytes.data());
  const size_t size = medium.bytes.size();
  const void* end = size != 0 ? std::memchr(chars, 0, size) : nullptr;
  return std::string(chars, end != nullptr ? static_cast<const char*>(end) - chars : size);
}

std::string convert_crlf_to_cr_then_lf_to_cr(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    out.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  return out;
}

namespace {

bool fetch_text(const ClipDataObject& data, std::string& out) {
  const auto medium = data.GetGlobalData(CF_TEXT);
  if (medium == nullptr) return false;
  out = clip_text(*medium);
  return true;
}

}  // namespace

int paste_text_as_value_region(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  std::string text;
  if (!fetch_text(data, text) || text.empty() || doc.allocator() == nullptr) return 0;
  const AnswerDocument shown_in{doc.engine(), doc.allocator(), &doc.settings().dims, nullptr};
  NumericalFormat format = doc.settings().format;
  return paste_value_tree_as_region(doc, paste_text_as_value_tree(text.c_str(), shown_in, &format), x, y);
}

int paste_value_tree_as_region(docDocument& doc, tree* value, int32_t x, int32_t y) {
  if (value == nullptr) return 0;
  auto* made = RegionObj<eqRegion>::create();
  if (made == nullptr) {
    selltree(value);
    return 0;
  }
  RegionPtr region(made);
  const shpBox box(x, y, x, y, x, y);
  made->Init(&box);
  made->Attach(&doc);
  made->set_expression(value);
  place_new_region(doc, std::move(region), box, false);
  return 1;
}

int paste_text_as_text_region(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  std::string text;
  if (!fetch_text(data, text)) return 0;
  shpBox box(x, y, x, y, x, y);
  TextRegionPtr made = new_text_region(doc, box);
  if (made == nullptr) return 0;
  made->insert_text(convert_crlf_to_cr_then_lf_to_cr(text));
  // A text region never lands beside a locked area.
  if (doc.locked_areas().overlaps_locked({made->getBox()}, {0, 0})) return 0;
  place_new_region(doc, std::move(made), box);
  return 1;
}

int paste_text_into_text_region(const ClipDataObject& data, TextRegion& text) {
  std::string chars;
  if (!fetch_text(data, chars) || chars.empty()) return 0;
  return text.insert_string(text_insertion_point(text), chars.data(), static_cast<int32_t>(chars.size())) != 0 ? 1 : 0;
}
