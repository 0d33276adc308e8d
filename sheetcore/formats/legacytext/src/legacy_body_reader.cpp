#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "docfile/document_body.h"
#include "docfile/region_generations.h"
#include "graphs/graph_format_lines.h"
#include "legacytext/legacy_equation_check.h"
#include "legacytext/legacy_file_references.h"
#include "legacytext/legacy_file_variables.h"
#include "legacytext/legacy_lines.h"
#include "legacytext/legacy_region_conversion.h"
#include "legacytext/legacy_region_kinds.h"
#include "legacytext/legacy_text_body.h"
#include "platform/message_texts.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_model.h"
#include "sheetcore/region.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/serial_faults.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "treeserial/tree_serial.h"

namespace {

// Commands longer than this are cut before they are carried out.
constexpr size_t kCommandLimit = 3132;
// Horizontal pixels per inch of the measuring screen.
constexpr float kScreenPixelsPerInch = 96.0f;

// Positions a body may give a region: the worksheet's coordinate space.
bool within_reach(int64_t v) { return coordinate_in_range(v); }

bool is_old_document(unsigned long version) { return version < 30000 || version == 30002; }

// A line of the body, with where it began.
struct BodyLine {
  char text[256] = {};
  int64_t at = 0;
};

bool is_blank(const char* text) {
  for (; *text != '\0'; ++text)
    if (*text != ' ' && *text != '\t' && *text != '\r') return false;
  return true;
}

// Reads lines up to the next dot line; false at the end of the body. The first line skipped
// on the way that holds more than blanks goes to `skipped` when it is given and still empty.
bool skip_to_dot_line(TSRY_FILE* file, BodyLine& line, BodyLine* skipped = nullptr) {
  for (;;) {
    line.at = file->tell();
    if (readrec(file, line.text) != 0) return false;
    if (line.text[0] == '.') return true;
    if (skipped != nullptr && skipped->text[0] == '\0' && !is_blank(line.text)) *skipped = line;
  }
}

// "line N: text", N counted from 1 where the file can tell it.
std::string describe(TSRY_FILE* file, const BodyLine& line) {
  std::string out;
  if (file->state == RF_STATE_MEMORY && file->block != nullptr && line.at >= 0 &&
      static_cast<size_t>(line.at) <= file->length) {
    long number = 1;
    for (size_t i = 0; i < static_cast<size_t>(line.at); ++i) number += file->block[i] == '\n' ? 1 : 0;
    out = "line " + std::to_string(number) + ": ";
  }
  return out + line.text;
}

// Ends a read: the flag, the page division of the breaks read (once for the whole body) and
// the result.
LegacyReadResult finish(docDocument& doc, int code, bool partial, std::string stopped_at) {
  if (doc.get_reading()) {
    doc.set_reading(false);
    doc.initialize_vert_boundary_array(false);
    doc.UpdateAllViews(13);
  }
  LegacyReadResult r;
  r.code = code;
  r.partial = partial;
  r.stopped_at = std::move(stopped_at);
  return r;
}

void carry_out_command(docDocument& doc, const char* command, TSRY_FILE* file) {
  if (std::strncmp(command, "SMART_MATH", 10) == 0 || std::strncmp(command, "RULE_PACK", 9) == 0) return;
  // The document's default graph formats: the block follows the command line.
  if (std::strncmp(command, kPlotFormatCommand, std::strlen(kPlotFormatCommand)) == 0) {
    read_plot_format_command(file, body_fields_of(doc).graph_defaults, legacy_body_version() / 10000 < 30000);
    return;
  }
  if (doc.engine() == nullptr) return;
  std::string buffer(command, strnlen(command, kCommandLimit));
  doc.process_command_from_file(buffer.data(), file);
}

// Creates and places a region from its header line; null when the line or its tag is refused
// (the message is shown).
// (and a place beyond the worksheet's reach, `base` being what the region is moved by next).
docRegion* read_new_region(docDocument& doc, const char* line, TSRY_FILE* file, shpPoint& running, shpPoint base,
                           bool old) {
  LegacyRegionHeader h;
  const bool scanned = scan_region_header(line, h);
  const int64_t x = int64_t{h.columns} * kLegacyColumn + running.x;
  const int64_t y = int64_t{h.lines} * kLegacyLine * (old ? 2 : 1) + running.y;
  if (!scanned || !within_reach(x) || !within_reach(y) || !within_reach(x + base.x) || !within_reach(y + base.y)) {
    show_error(Msg("TSDSynErr"));
    return nullptr;
  }
  docRegion* region = create_typed_region(doc, h.tag.c_str(), file);
  if (region == nullptr) {
    show_error(Msg("NoCreateRegion"));
    return nullptr;
  }
  region->SetFlag(h.highlight != 0 ? RF_HIGHLIGHT : 0u, RF_HIGHLIGHT);
  region->setSelectState(h.selected != 0 ? 2 : 0);
  if (old || h.region_tag == 0) {
    region->set_region_tag(doc.assign_region_tag());
    region->SetFlag(0, RF_USER_ADDED);
  } else {
    region->set_region_tag(h.region_tag);
  }
  const shpBox box(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(x), static_cast<int32_t>(y),
                   static_cast<int32_t>(x), static_cast<int32_t>(y));
  region->setBox(box);
  running = {box.left(), box.alignPtY()};
  return region;
}

void set_margins(docDocument& doc, int columns) {
  tsPageModel* page = doc.page_model();
  if (page == nullptr) return;
  const float inches = static_cast<float>(columns) * kLegacyColumn / kScreenPixelsPerInch;
  page->set_left_margin(inches);
  page->set_right_margin(inches);
}

// Every equation of the document, nested ones included, joins the engine's list in reading
// order (each after the one before it) and is sent.
void send_equations_to_engine(docDocument& doc) {
  if (doc.engine() == nullptr || doc.allocator() == nullptr) return;
  std::vector<docRegion*> all;
  doc.get_all_regions(all);
  for (docRegion* r : all)
    if (eqRegion* eq = r->castToEq()) eq->insert_into_compute_list(&doc);
}

// A whole equation that is a picture, metafile or old bitmap, which did not become a picture
// region.
bool is_unconverted_picture(const tree* top) {
  const int k = top != nullptr ? top->kind() : 0;
  return top != nullptr && (k == nk::IMPORT_BITMAP || k == nk::IMPORT_TS_BITMAP || k == nk::METAFILE);
}

// Moves a region right and down just enough to leave no negative coordinate.
void keep_on_page(docRegion& region) {
  const shpBox b = region.getBox();
  const shpPoint d{b.left() < 0 ? -b.left() : 0, b.top() < 0 ? -b.top() : 0};
  if (d.x != 0 || d.y != 0) region.translate(d);
}

}  // namespace

LegacyReadResult read_legacy_body(docDocument& doc, TSRY_FILE* file) {
  BodyLine line;
  if (file == nullptr || !skip_to_dot_line(file, line)) return finish(doc, 1, false, "");
  if (std::strcmp(line.text, ".OLE_PASTE") == 0) {
    if (!skip_to_dot_line(file, line) || !skip_to_dot_line(file, line)) return finish(doc, 1, false, "");
  }
  doc.set_reading(true);
  reset_area_marker_pairing();

  LegacyBodyHeader header;
  const bool scanned = scan_body_header(line.text, header);
  set_legacy_body_version(header.version);
  if (!scanned || !is_body_tag(header.tag)) {
    show_error(Msg("NotTsd"));
    return finish(doc, 1, false, describe(file, line));
  }
  const bool old = is_old_document(header.version);
  if (old) {
    show_warning(Msg("OldDocWarning"));
  } else if (header.version / 10000 == 30501) {
    BodyLine ignored;
    skip_to_dot_line(file, ignored);
  } else if (header.version / 1000000 > 304) {
    show_error(Msg("NewVersion"));
    return finish(doc, 2, false, describe(file, line));
  } else {
    set_margins(doc, header.third);
    doc.text_state() = TextState(&doc);
  }

  docRegion* previous = nullptr;
  shpBox saved_break;
  shpPoint running{0, 0};
  int attribute_index = 0;
  int regions_read = 0;
  BodyLine skipped;
  std::string stopped_at;
  while (skip_to_dot_line(file, line, &skipped)) {
    if (std::strncmp(line.text, ".CMD ", 5) == 0) {
      carry_out_command(doc, line.text + 5, file);
      continue;
    }
    if (std::strncmp(line.text, ".ATT", 4) == 0 && (line.text[4] == '\0' || line.text[4] == ' ')) {
      auto* attribute = new docRegionAttribute();
      attribute->parse(file);
      if (previous == nullptr) {
        delete attribute;
        stopped_at = describe(file, line);
        break;
      }
      previous->RegionAttribute(attribute, attribute_index++);
      continue;
    }
    shpPoint base{0, 0};
    if (previous != nullptr) {
      const shpBox prev = previous->castToPBreak() != nullptr ? saved_break : previous->getBox();
      base = {prev.left(), prev.alignPtY()};
    }
    docRegion* region = read_new_region(doc, line.text, file, running, base, old);
    if (region == nullptr) {
      stopped_at = describe(file, line);
      break;
    }
    region->translate(base);
    if (region->castToPBreak() != nullptr) {
      saved_break = region->getBox();
      const int32_t y = saved_break.alignPtY();
      region->setBox(shpBox(0, y, 8000, y + kLegacyLine, 0, y));
    }
    doc.insert_region(region, 0, false, false);
    const int body = read_region_body(doc, *region, file);
    if (body == kDamagedRegionBody || body == kUnreadablePicture) {
      // A tree of the wrong shape, or a picture that does not read: the body is refused whole,
      // as a binary one would be.
      doc.remove_region(region);
      LegacyReadResult r = finish(doc, 1, false, describe(file, line));
      r.damaged = true;
      r.damage = body == kUnreadablePicture ? int32_t{LEGACY_PICTURE_UNREADABLE} : int32_t{TREE_MALFORMED};
      return r;
    }
    if (body != 1) {
      doc.remove_region(region);
      show_error(Msg("ReadNoMemory"));
      stopped_at = describe(file, line);
      break;
    }
    if (region->region_type() == RK_TEXT && region->empty_region()) {
      doc.remove_region(region);
      continue;
    }
    attribute_index = 0;
    region = convert_legacy_region(doc, *region);
    region->SetFlag(0, RF_REMOVE_AFTER_KEY);
    if (eqRegion* eq = region->castToEq()) {
      convert_file_references(eq->expression(), doc.file_table());
      // A body of the version this program writes holds only what its saves write back as
      // themselves: anything else was changed since, and would be saved into a worse file (one
      // that answers otherwise, or that no reader opens). A body of another version was
      // written by other programs, whose forms the writer does not all have: only a tree no
      // generation keeps is refused there; a save in the text generation keeps the others as
      // named pictures, every other generation as they were read.
      // (An old picture, object or plot inside an equation is no text: a save makes that
      // equation a picture, as it shows.)
      const bool own_version = legacy_body_version() == kLegacyWriteVersion;
      // This version writes every picture as a whole region of its own: one left as an
      // equation (its header refused) was changed since, and no save could write it again.
      if (own_version && is_unconverted_picture(eq->expression())) {
        doc.remove_region(region);
        LegacyReadResult r = finish(doc, 1, false, describe(file, line));
        r.damaged = true;
        r.damage = LEGACY_PICTURE_UNREADABLE;
        return r;
      }
      if (region_fits_generation(*region, static_cast<uint16_t>(kLegacyWriteVersion / 10000)) &&
          !holds_data_node(eq->get_eqn()))
        if (const int32_t fault = own_version ? legacy_text_fault(doc, *eq) : legacy_tree_fault(eq->get_eqn())) {
          doc.remove_region(region);
          LegacyReadResult r = finish(doc, 1, false, describe(file, line));
          r.damaged = true;
          r.damage = fault;
          return r;
        }
    }
    running = {0, 0};
    previous = region;
    keep_on_page(*region);
    ++regions_read;
  }
  add_file_variable_definitions(doc, previous);
  // Text where regions belong that gave none is a damaged body, never an empty worksheet.
  if (stopped_at.empty() && regions_read == 0 && skipped.text[0] != '\0') {
    show_error(Msg("TSDSynErr"));
    stopped_at = describe(file, skipped);
  }
  if (!stopped_at.empty()) {
    // The regions read before the stop stay in the worksheet, and calculate.
    LegacyReadResult r = finish(doc, 1, regions_read > 0, stopped_at);
    send_equations_to_engine(doc);
    return r;
  }

  if (old && header.third != 0 && within_reach(header.third))
    for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) r->translate({0, header.third});
  if (header.last_tag != 0) doc.set_last_region_tag(header.last_tag);
  if (doc.is_handbook())
    doc.set_handbook_region_tag_ub(header.sixth != 0 ? header.sixth : doc.get_last_region_tag());
  else
    doc.set_handbook_region_tag_ub(0);
  if (old) doc.separate_regions(nullptr);
  LegacyReadResult r = finish(doc, 0, false, "");
  send_equations_to_engine(doc);
  return r;
}
