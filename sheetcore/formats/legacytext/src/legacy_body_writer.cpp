#include <memory>
#include <optional>
#include <string>

#include "docfile/document_body.h"
#include "docfile/region_generations.h"
#include "graphs/graph_format_lines.h"
#include "legacytext/legacy_lines.h"
#include "legacytext/legacy_region_kinds.h"
#include "legacytext/legacy_text_body.h"
#include "platform/message_texts.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/expanded_areas.h"
#include "sheetcore/include_loading.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_model.h"
#include "sheetcore/document_picture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region.h"
#include "sheetcore/region_attribute.h"

namespace {

// The text area of a page without printer, in document units.
constexpr int kDefaultTextWidth = 720;

int text_area_columns(docDocument& doc) {
  const tsPageModel* page = doc.page_model();
  const int width = page != nullptr && page->width_from_left_margin() > 0 ? page->width_from_left_margin()
                                                                          : kDefaultTextWidth;
  return width / kLegacyColumn;
}

bool file_failed(TSRY_FILE* file) { return record_file_in_error(file) != 0 || file->status == RF_STATUS_END; }

std::string region_name(docRegion& region) {
  return std::string(region.getType()) + " " + std::to_string(region.get_region_tag());
}

// The grid step at or below the value.
int32_t grid_floor(int32_t value, int32_t step) {
  return value >= 0 ? value / step * step : -((-value + step - 1) / step) * step;
}

// The height a region is written at: its align point, or a marker's top, where reading puts
// the marker and its align point.
int32_t header_y(docRegion& region) {
  const shpBox b = region.getBox();
  return region.castToLock() != nullptr ? b.top() : b.alignPtY();
}

// The attribute block; an include's link travels in its body record instead.
bool write_attributes(docRegion& region, TSRY_FILE* file) {
  if (region.castToInclude() == nullptr) return region.WriteRegionAttributes(file) == 1;
  for (size_t i = 0; i < region.attribute_count(); ++i) {
    const docRegionAttribute* a = region.RegionAttribute(static_cast<int>(i));
    if (a != nullptr && a->kind() == kIncludeLinkKind) continue;
    if ((a != nullptr ? *a : docRegionAttribute()).unparse(file) != 0) return false;
  }
  return true;
}

// Why a write into the file failed: it could not take more, or memory ran out.
std::string write_failure(const TSRY_FILE* file) {
  return (file->state & RF_STATE_STREAM) != 0 ? "the file could not be written" : "there is too little memory";
}

// The header at the offset from the reference, the body and the attribute block of `source`.
// Positions go to the grid below them, so the offsets add up to them exactly when read. Empty
// when written, else what could not be written.
std::string write_one(docDocument& doc, docRegion& written, docRegion& source, TSRY_FILE* file, shpPoint& reference) {
  const shpBox b = source.getBox();
  const shpPoint at{grid_floor(b.left(), kLegacyColumn), grid_floor(header_y(source), kLegacyLine)};
  const shpPoint offset{at.x - reference.x, at.y - reference.y};
  if (written.WriteRegionHeader(file, &offset) != 1 || file_failed(file)) return "its header: " + write_failure(file);
  if (write_region_body(doc, written, file) != 1)
    return file_failed(file) ? "its body: " + write_failure(file)
           : dynamic_cast<BitmapRegion*>(&written) != nullptr ? std::string("its picture has no text form")
                                                  : std::string("its body has no text form");
  if (file_failed(file)) return "its body: " + write_failure(file);
  if (!write_attributes(source, file) || file_failed(file)) return "its attributes: " + write_failure(file);
  reference = at;
  return {};
}

}  // namespace

LegacySaveResult save_legacy_body(docDocument& doc, TSRY_FILE* file) {
  LegacySaveResult result;
  const auto fail = [&result](std::string problem) {
    result.code = 1;
    result.problem = std::move(problem);
    return result;
  };
  set_legacy_body_version(kLegacyWriteVersion);
  LegacyBodyHeader header{"TSRY", kLegacyWriteVersion, 1, text_area_columns(doc), doc.get_last_region_tag(), 0};
  // The configuration lines carry the default graph formats first.
  if (wrtrec_cstring(file, format_body_header(header)) == 0) doc.writeConfig(file, 1);
  if (file_failed(file)) return fail("the worksheet's settings: " + write_failure(file));
  // The text generations hold no collapse bars: their areas go expanded for this write.
  std::optional<RegionsExpandedForWriting> expanded;
  try {
    expanded.emplace(doc);
  } catch (const tsSerialException& e) {
    return fail(!e.place().empty() ? e.place() : "a collapsed area could not be expanded");
  }
  shpPoint reference{0, 0};
  std::string unwritten;
  for (docRegion* r : expanded->regions()) {
    std::string problem;
    const char* as = "";
    if (can_write_as_60(*r)) {
      problem = write_one(doc, *r, *r, file, reference);
    } else if (std::unique_ptr<BitmapRegion> picture = MakePictureRegionFromRegion(r)) {
      picture->set_region_tag(r->get_region_tag());
      picture->SetFlag(r->flags(), RF_HIGHLIGHT | RF_USER_ADDED);
      picture->setSelectState(r->getSelectState());
      problem = write_one(doc, *picture, *r, file, reference);
      as = " as a picture";
      result.pictured.push_back(region_description(*r));
    } else {
      // Nothing is written; the next offsets keep counting from the last region written.
      result.unwritten.push_back(region_name(*r));
      unwritten += (unwritten.empty() ? "" : "; ") + region_description(*r) + " (" + region_name(*r) + ")";
      continue;
    }
    if (!problem.empty()) return fail(region_description(*r) + " (" + region_name(*r) + ")" + as + ": " + problem);
  }
  if (!unwritten.empty()) return fail("no form in this format and no picture could be drawn of " + unwritten);
  warn_regions_saved_as_pictures(result.pictured);
  return result;
}

int write_marked_region(docDocument& doc, TSRY_FILE* file, docRegion& region, bool zero_offsets) {
  if (!can_write_as_60(region)) return 0;
  const shpBox b = region.getBox();
  shpPoint offset{0, 0};
  if (!zero_offsets) {
    offset = {b.left(), header_y(region)};
    for (docRegion* r = docDocument::next_region(&region); r != nullptr; r = docDocument::next_region(r))
      if (r->getSelectState() == 2 && !r->slave_region()) {
        offset = {b.left() - r->getBox().left(), header_y(region) - header_y(*r)};
        break;
      }
  }
  if (region.WriteRegionHeader(file, &offset) != 1 || file_failed(file)) return 0;
  if (write_region_body(doc, region, file) != 1 || file_failed(file)) return 0;
  return write_attributes(region, file) && !file_failed(file) ? 1 : 0;
}
