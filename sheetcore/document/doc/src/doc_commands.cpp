// The worksheet's named commands: most become a key for the current region or the free cursor;
// the rest calculate, select, insert or delete blank lines, switch the calculation mode or
// move the free cursor from region to region.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/busy_section.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/message_boxes.h"

namespace {

// Codes of the commands that become a key.
enum : int {
  CMD_INSERT_IM = -305, CMD_INSERT_PI = -272, CMD_INSERT_INFINITY = -266, CMD_SKIPWORD = -132,
  CMD_SKIPSENTENCE = -131, CMD_SKIPPARAGRAPH = -130, CMD_SKIPLINE = -126, CMD_FORWARD = -45,
  CMD_BACKWARD = -12, CMD_LIMITPLUS = -283, CMD_TEXTBAND = -140, CMD_WORDSELECT = -124,
  CMD_APPLY_FONTSTYLE = -7, CMD_APPLY_GREEK_FONT = -9,
};

constexpr uint32_t kHighlightFlag = RF_HIGHLIGHT;

shpPoint region_point(docRegion* r) {
  const shpBox b = r->getBox();
  return {b.left(), b.alignPtY()};
}

// Reading order: y first, then x.
bool before(shpPoint a, shpPoint b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

int line_count(const char* text) {
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : 1;
}

}  // namespace

void docDocument::key_command(int code, const char* text) {
  std::string copy = text != nullptr ? text : "";
  key(code, text != nullptr ? copy.data() : nullptr);
}

void docDocument::tsINSERT_IM_CMD() { key_command(CMD_INSERT_IM, nullptr); }
void docDocument::tsINSERT_PI_CMD() { key_command(CMD_INSERT_PI, nullptr); }
void docDocument::tsINSERT_INFINITY_CMD() { key_command(CMD_INSERT_INFINITY, nullptr); }
void docDocument::tsSKIPWORD_CMD() { key_command(CMD_SKIPWORD, nullptr); }
void docDocument::tsSKIPSENTENCE_CMD() { key_command(CMD_SKIPSENTENCE, nullptr); }
void docDocument::tsSKIPPARAGRAPH_CMD() { key_command(CMD_SKIPPARAGRAPH, nullptr); }
void docDocument::tsSKIPLINE_CMD() { key_command(CMD_SKIPLINE, nullptr); }
void docDocument::tsINSERT() { key_command(KEY_INSERT, nullptr); }
void docDocument::tsTWIDTH() { key_command(KEY_TWIDTH, nullptr); }
void docDocument::tsFORWARD_CMD() { key_command(CMD_FORWARD, nullptr); }
void docDocument::tsBACKWARD_CMD() { key_command(CMD_BACKWARD, nullptr); }
void docDocument::tsLIMITPLUS_KEY() { key_command(CMD_LIMITPLUS, nullptr); }
void docDocument::tsTEXTBAND_CMD() { key_command(CMD_TEXTBAND, nullptr); }
void docDocument::tsPAGEBREAK_CMD() { key_command(KEY_PAGEBREAK, nullptr); }
void docDocument::tsWORDSELECT_CMD(const char* text) { key_command(CMD_WORDSELECT, text); }
void docDocument::tsAPPLY_FONTSTYLE_CMD(const char* style) { key_command(CMD_APPLY_FONTSTYLE, style); }

void docDocument::tsAPPLY_GREEK_FONT_CMD() {
  const int kind = region_type();
  if (kind == RK_EQUATION || kind == RK_TEXT) key_command(CMD_APPLY_GREEK_FONT, nullptr);
}

void docDocument::tsCalculate() {
  if (current_ == nullptr) return;
  docRegion* r = current_;
  r->remove_from_compute_list(this);
  r->insert_into_compute_list(this);
  if (r->calculates()) {
    r->set_calc_status(r->calc_status() | docRegion::CHANGED);
    r->UpdateToComputeEngine(engine_);
    if ((r->calc_status() & docRegion::ANSWER_DUE) != 0) answers_.fetch(*r);
  }
}

void docDocument::tsProcess() {
  begin_busy();
  if (engine_ != nullptr) engine_->cectl(1);
  try {
    std::vector<docRegion*> regions;
    deep_regions(regions);
    // Every equation goes again, changed or not: what it reads from outside (files,
    // components) is read anew; a second sweep takes what the later ones changed above.
    (void)answers_.sweep(regions, SWEEP_EVERY, [](docRegion& r) { r.Update(); });
    (void)answers_.sweep(regions, SWEEP_EVERY);
  } catch (...) {
    if (engine_ != nullptr) engine_->cectl(0);
    end_busy();
    throw;
  }
  if (engine_ != nullptr) engine_->cectl(0);
  end_busy();
}

void docDocument::tsUNDO_CMD() {
  if (framework_ != nullptr) framework_->undo_manager().UndoTo();
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::tsREDO_CMD() {
  if (framework_ != nullptr) framework_->undo_manager().RedoTo();
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::tsSELECT_ALL_CMD() {
  if (current_ != nullptr) {
    current_->leave();
    current_ = nullptr;
  }
  first_marked_ = last_marked_ = nullptr;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    const shpBox b = r->getBox();
    if (r->slave_region() || locks_.locked_at(b.UL(), 0) || locks_.locked_at(b.LR(), 0)) continue;
    r->setSelectState(2);
    if (first_marked_ == nullptr) first_marked_ = r;
  }
  if (first_marked_ != nullptr) last_marked_ = last_region();
  selection_.set_kind(selection_type::REGIONS);
}

void docDocument::insert_lines_cmd(const char* text, int sign) {
  const int amount = line_count(text) * grid_y_;
  const int32_t y = current_ != nullptr ? current_->getBox().alignPtY() + 1 : cursor_.y;
  std::vector<uint64_t> moving;
  if (sign < 0) moving = regions_from(*this, y);
  const int moved = insert_or_delete_lines(sign * amount, y);
  UpdateAllViews(HINT_REDRAW);
  if (moved == 0 && framework_ != nullptr)
    framework_->undo_manager().Add(
        create_lines_undo_unit(*this, sign > 0, amount, sign > 0 ? y : y - amount, std::move(moving)));
}

void docDocument::tsINSERTLINE_CMD(const char* text) { insert_lines_cmd(text, 1); }
void docDocument::tsDELETELINE_CMD(const char* text) { insert_lines_cmd(text, -1); }

void docDocument::config_command(const char* word, const char* text) {
  std::string line = std::string(word) + " " + (text != nullptr ? text : "");
  process_command_from_file(line.data(), nullptr);
}

void docDocument::tsFORMAT_CMD(const char* text) { config_command("FORMAT", text); }
void docDocument::tsSET_CMD(const char* text) { config_command("SET", text); }
void docDocument::tsUNITS_CMD(const char* text) { config_command("UNITS", text); }
void docDocument::tsPRINT_SETUP_CMD(const char* text) { config_command("PRINT_SETUP", text); }
void docDocument::tsHEADER_FOOTER_CMD(const char* text) { config_command("HEADER_FOOTER", text); }
void docDocument::tsHEADER_FOOTER_FONT_CMD(const char* text) { config_command("HEADER_FOOTER_FONT", text); }
void docDocument::tsDEFINE_FONTSTYLE_NAME_CMD(const char* text) { config_command("DEFINE_FONTSTYLE_NAME", text); }
void docDocument::tsDEFINE_FONTSTYLE_CMD(const char* text) { config_command("DEFINE_FONTSTYLE", text); }
void docDocument::tsDEFAULT_TEXT_PARPROPS_CMD(const char* text) { config_command("DEFAULT_TEXT_PARPROPS", text); }

void docDocument::tsAUTOMATIC_CMD() {
  clr_flag(DF_INHIBIT);
  SetCompStatus(0);
  UpdateAllViews(HINT_RESULTS);
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::tsMANUAL_CMD() {
  set_flag(DF_INHIBIT);
  SetCompStatus(2);
}

void docDocument::tsHIGHLIGHT_EQN_CMD() {
  if (current_ == nullptr) return;
  current_->SetFlag(current_->flags() ^ kHighlightFlag, kHighlightFlag);
  current_->invalidate_window_rect(1);
}

void docDocument::tsGOTOFIRSTREGION() {
  if (empty()) return;
  shpPoint p = region_point(first_region());
  snap_point_to_grid(p);
  cursor_ = p;
}

void docDocument::tsGOTOLASTREGION() {
  if (empty()) return;
  shpPoint p = region_point(last_region());
  snap_point_to_grid(p);
  cursor_ = p;
}

void docDocument::tsDOWNREGION_CMD() {
  if (empty() || current_ != nullptr) return;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->slave_region()) continue;
    const shpPoint p = region_point(r);
    if (!(p == cursor_) && !before(p, cursor_)) {
      cursor_ = p;
      return;
    }
  }
  cursor_ = region_point(last_region());
}

void docDocument::tsUPREGION_CMD() {
  if (empty()) {
    cursor_ = {0, 0};
    return;
  }
  if (current_ != nullptr) return;
  docRegion* previous = nullptr;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->slave_region()) continue;
    if (previous != nullptr && !before(region_point(r), cursor_)) {
      cursor_ = region_point(previous);
      return;
    }
    previous = r;
  }
  cursor_ = region_point(last_region());
}

void docDocument::tsRULE_PACK_CMD(const char*) { show_warning("Unimplemented command - RULE_PACK_CMD"); }

void docDocument::tsSMART_MATH_CMD(const char*) { show_warning("Unimplemented command SMART_MATH_CMD"); }
