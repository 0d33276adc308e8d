// The header and footer dialog as a model without widgets: working copies of the page model's
// four records shown on two or four tabs through three part edits, field buttons inserting at
// the caret, the page options, the picture command with the margin question, OK and Cancel.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "sheetcore/header_footer.h"
#include "sheetcore/rich_edit.h"

class docDocument;

// The font dialog of the current part as data: the font and alignment it opens with and
// answers (alignment 0 left, 1 centre, 2 right; not offered with full width). The GUI shows
// it through the application host; headless it is cancelled.
struct HFFontDialog {
  std::string face;
  int point_size_tenths = 0;
  bool bold = false;
  bool italic = false;
  int alignment = 0;
  bool alignment_enabled = true;
  unsigned flags = 0x20103;  // screen and printer fonts, effects, scalable only
};

// What the field buttons insert, in button order, and the token that marks a part's picture.
inline constexpr const char* FIELD_BUTTON_TEXTS[8] = {"{n}", "{nn}", "{d}", "{t}", "{f}", "{p}", "{fd}", "{ft}"};
inline constexpr const char* PICTURE_TOKEN = "{image}";

class CHeaderFooterDlg {
 public:
  explicit CHeaderFooterDlg(docDocument* document);

  void OnInitDialog();
  // Between the edits and the record of a tab; save answers 0 when the page number is out of
  // range (the tab stays).
  int load_tab(int tab);
  int save_tab(int tab);
  // Switches tabs; false (and the tab kept) when the tab being left does not save.
  bool select_tab(int tab);
  int selected_tab() const { return tab_; }
  int tab_count() const { return tabs_; }
  // An edit got the focus: it becomes the current one (0 left, 1 centre, 2 right).
  void on_focus(int part);
  RichEditControl& edit(int part) { return edits_.at(static_cast<size_t>(part)); }
  // Field button `index` (0 to 7) inserts its code at the current edit's caret.
  void insert_field(int index);
  void set_different_first_page(bool on);
  void set_full_width(bool on);
  // The font button: through the font dialog, the font and alignment of the current part's
  // selected text and its paragraphs, or of the whole part when nothing is selected.
  void choose_font();
  // The picture command with the file it chose; false when the file is no picture.
  bool choose_picture(const std::string& path);
  // OK: false (the dialog stays) when the tab does not save; else the page model takes it all.
  bool OnOK();

  const CHeaderFooter& working(int kind) const { return records_.at(static_cast<size_t>(kind)); }
  // The check boxes and the page number field.
  int different_first_page = 0, frame_body = 0, frame_header = 0, frame_footer = 0, full_width = 0;
  int first_page_number = 1;

 private:
  docDocument* document_;
  std::array<CHeaderFooter, 4> records_;
  std::array<RichEditControl, 3> edits_;
  int current_ = -1;  // no current edit
  int tab_ = 0;
  int tabs_ = 2;
};
