// A text region: its characters and, side by side over the same positions, the character
// properties, paragraph properties, links, embedded regions and laid-out lines; the region's
// style, and its bodies in the object archive. Layout, drawing, keys and the mouse go to the
// hooks the text group installs (text_hooks.h); search sees the plain characters.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "sheetcore/inside_selection.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region.h"
#include "sheetcore/search_client.h"
#include "textdata/embed_map.h"
#include "textdata/text_edit_state.h"
#include "textdata/text_maps.h"
#include "textdata/text_points.h"
#include "textdata/wrap_map.h"

class TextRegion;
class TextState;
class GUIService;
class tsPageModel;

// A range of a text region's characters; its kind (0 the text start, 1 the region's selection,
// 2 after the last word) and the direction of the match it holds (1 forward, -1 backward).
class txtSelection final : public Selection {
 public:
  txtSelection(TextRegion* region, size_t start, size_t end, int kind = 1)
      : region_(region), start_(start), end_(end), kind(kind) {}
  int get_selected_text(std::string& out) const override;
  void delete_selected() override;
  std::unique_ptr<Selection> clone() const override { return std::make_unique<txtSelection>(*this); }
  TextRegion* region() const { return region_; }
  size_t start() const { return start_; }
  size_t end() const { return end_; }

 private:
  TextRegion* region_;
  size_t start_;
  size_t end_;

 public:
  int kind = 1;
  int direction = 0;
};

class TextRegion : public docRegion, public KeyTarget, public ISearchClient, public InsideSelection {
  TS_DECLARE_SERIAL(TextRegion)
 public:
  TextRegion();
  ~TextRegion() override;
  TextRegion(const TextRegion&) = delete;
  // A copy of everything but the editing state (undo snapshots).
  TextRegion& operator=(const TextRegion& other);

  const char* getType() const override { return "TXT"; }
  int region_type() const override { return RK_TEXT; }
  bool empty_region() const override { return get_size() == 0; }
  // Size handles unless the no-stretching flag is set.
  int allowable_stretches() const override { return GetFlag(0x40) != 0 ? 0 : 4; }

  // ---- layout and drawing (through the text layout hooks)
  // A size handle dragged to `box`: the same as resize.
  void pack(dspIC*, shpBox box) override { resize(box); }
  void pack(dspIC* ic) override;
  void show(dspGraphicsContext* gc) override;
  // The caret in the region's coordinates; false when there is none.
  bool caret_rect(shpRect& out);
  // A new box (a size handle dragged); its width becomes the wrap width.
  void resize(const shpBox& box);
  // Page-width mode wraps at the page's printable width; push-down moves the regions below
  // when the region grows. False when page width is refused.
  bool SetPageMode(bool page_width, bool push_down);
  void handle_insertion() override;
  void handle_removal() override;
  // Where an embedded region belongs in the document (its own box when not embedded here).
  shpBox get_embedded_region_box(docRegion* embedded);
  void embedded_region_resize(docRegion* embedded, const shpBox& box);
  // A box whose bottom-right corner lies in one of the region's own embedded regions does not
  // overlap it.
  bool overlaps(const shpRect& other) override;
  // Embedded regions take the colour too.
  void set_local_background_color(const tsryRGBcolor& c) override;
  // 1: the lines are stale and the next layout query rewraps them.
  int32_t needs_rewrap() const { return needs_rewrap_; }
  void set_needs_rewrap(int32_t on) { needs_rewrap_ = on; }
  SelectRange& selection() { return selection_; }

  // Prepares a new region for a document: the state's Normal style, the service, the box.
  void Init(tsPageModel* page, GUIService* service, TextState* state, const shpBox* box);
  // Binds the region to a document: its service, the styles read with it.
  void Attach(docDocument* doc) override;

  // ---- the text
  std::string text() const { return chars_.text(); }
  int32_t get_size() const { return chars_.total_length(); }
  // Inserts at a position with the character properties there (every map follows).
  int insert_string(int32_t position, const char* text, int32_t length = -1);
  // Deletes [start, end) (every map follows; embedded regions there go).
  int delete_string(int32_t start, int32_t end);
  void insert_text(const std::string& text) { insert_string(get_size(), text.data(), static_cast<int32_t>(text.size())); }
  void replace_range(size_t start, size_t end, const std::string& with);
  // Embeds a region as the placeholder character 1 at the position.
  int insert_equation(int32_t position, docRegion* region);
  // Makes [start, end) a hyperlink: the region takes the attribute as its next entry.
  int add_link(int32_t start, int32_t end, docRegionAttribute* attribute);
  // Makes [start, end) the hyperlink of that number.
  int set_link(int32_t start, int32_t end, int32_t number) { return links_.set_link(end - start, number, start); }
  // CR LF and then LF become CR; `buffer` holds `length` bytes. The new length.
  static int32_t ConvertCRLFtoCR_thenLFtoCR(const char* text, int32_t length, char* buffer);
  // Sets character values (canonical order, unset values leave the text's) over [start, end).
  int set_chrprop(int32_t start, int32_t end, const int values[9]);
  // Sets the paragraph properties of the paragraphs meeting [start, end).
  int set_parprop(int32_t start, int32_t end, const ParPropData& props);

  // ---- maps and style
  CharacterMap& characters() { return chars_; }
  ChrPropMap& chrprops() { return *chrprops_; }
  ParPropMap& parprops() { return parprops_; }
  WrapMap& lines() { return lines_; }
  EmbedMap& embedded() { return embedded_; }
  LinkMap& links() { return links_; }
  TextStyle* region_style() const { return style_; }
  void set_style(TextStyle* style);
  GUIService* pGUIService() const { return gui_; }
  const StyleDescription* archived_style() const { return archived_style_.get(); }

  // Layout values the archive keeps.
  int32_t attach_after = 0;
  int32_t wrap_width = 0;
  int32_t laid_width = 0, laid_height = 0;
  int32_t drawn_width = 0, drawn_height = 0;
  uint8_t page_width_mode = 0;
  uint8_t push_down = 0;
  // Editing and drawing state (never archived).
  int32_t draw_nesting = 0;     // raised while laying out or drawing
  int32_t caret_shown = 0;
  int32_t box_shown = 0;
  int32_t selection_shown = 0;
  int32_t mouse_selecting = 0;
  int32_t overtype = 0;
  int32_t line_drawing = 0;     // 1 while the lines are drawn
  int32_t inserting = 0;        // 1 while an embedded region is inserted
  // 1 while the spelling check shows its word as a selection in a region not being edited.
  int32_t spell_display = 0;
  void leave_spell_check_display_mode() {
    spell_display = 0;
    invalidate_self(1);
  }

  // The editing state beside the selection (not copied by operator=).
  TextEditState edit;

  // ---- web page
  // Writes [from, to) (whole paragraphs) as the region's element: lists, paragraphs, runs,
  // links and the embedded regions in place.
  void export_html_with_bounds(HTMLWriter* writer, ITsxComponent* mathml, IWriteBitmap* bitmaps,
                               const char* image_folder, const char* data_folder, int32_t from, int32_t to,
                               bool in_place, bool include_data);
  void export_html(HTMLWriter* writer, ITsxComponent* mathml, IWriteBitmap* bitmaps, const char* image_folder,
                   const char* data_folder, bool in_place, bool include_data) override;
  // Index 1 falls back to the region's own link (index 0).
  bool export_hyperlink_to_html(HTMLWriter* writer, int index) override;

  // ---- archive
  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
  using docRegion::read70;
  using docRegion::write70;
  void read70(tsArchive& ar);
  void write70(tsArchive& ar) const;
  void read80(tsArchive& ar);
  void write80(tsArchive& ar) const;
  void read70textstyle(tsArchive& ar);
  void write70textstyle(tsArchive& ar) const;

  // ---- keys and search
  // The first quote opens the text; printable keys are appended and Backspace removes the
  // last character.
  bool knows_key(int code) const override;
  void key(int code, const char* modifiers) override;
  bool handle_arrow(int code, shpPoint& leave_at) override;
  int enter(int x, int y, int mode) override;
  void leave() override;
  void dblclick(const shpPoint& p) override;
  // Mouse presses, drags and releases in the region's coordinates.
  using InsideSelection::mouse_down;
  void mouse_down(const shpPoint& at, bool extend);
  void mouse_drag(const shpPoint& at);
  void mouse_up(const shpPoint& at);

  bool handle_arrow(int code, const char* modifiers, shpPoint& leave_at) override;
  // Commands routed to the region: the line break that keeps the paragraph (642) and the Greek
  // letters of the palette (772-819), typed as an equation types them. 1 when executed; the
  // region enables no command itself.
  int OnCmdMsg(unsigned id, int code, void* extra) override;
  void OnInsertNBCR();
  void insert_greek_letter(int letter);
  // ---- selections, links and the cut (the command hooks' when installed)
  void internal_select(int mode, shpPoint local) override;
  void tsSELECT_ALL_CMD() override;
  void tsSELECT_PARAGRAPH() override;
  void tsWORDSELECT_CMD(const char* text) override;
  bool DeleteForCut() override;
  docRegionAttribute* attribute_at(const shpPoint& local) override;
  docRegionAttribute* attribute_at_selection() override;
  // Link numbers above a removed attribute move down.
  void notify_remove_attribute(int index) override { links_.remove_link_number(index); }

  std::unique_ptr<Selection> GetCurrentSelection() override;
  void SetCurrentSelection(const Selection& selection) override;
  std::unique_ptr<Selection> start_search(int mode) override;
  std::unique_ptr<Selection> search(const Selection& from, const char* text, int forward, int match_case,
                                    int whole_word, int in_text, int in_math) override;
  std::unique_ptr<Selection> replace(const Selection& at, const char* text, int flag) override;
  int can_replace(const Selection& at, const char* text, int, int) override;
  void end_search() override {}

 private:
  // Link runs take the indexes of the region's link attributes, in order.
  void renumber_links();
  // The part every region kind shares, in front of the text body.
  void read_common_part(tsArchive& ar);
  void write_common_part(tsArchive& ar) const;
  // The maps and layout values of both layouts.
  void read_text_body(tsArchive& ar, bool grid_units_stored);
  void write_text_body(tsArchive& ar) const;

  TextStyle* style_ = nullptr;
  GUIService* gui_ = nullptr;
  int32_t needs_rewrap_ = 1;
  std::unique_ptr<StyleDescription> archived_style_;
  SelectRange selection_;
  CharacterMap chars_;
  std::unique_ptr<ChrPropMap> chrprops_;
  ParPropMap parprops_;
  WrapMap lines_;
  EmbedMap embedded_;
  LinkMap links_;
  bool opened_ = false;
  size_t sel_start_ = 0;
  size_t sel_end_ = 0;
};
TS_SERIAL_READ_OPERATORS(TextRegion)

// The grid units of this machine (pixels an inch over 12) as the document side answers them;
// 8 and 8 until it installs its question.
using GridUnitsQuery = shpPoint (*)();
void set_text_grid_units_query(GridUnitsQuery query);
shpPoint text_grid_units();
