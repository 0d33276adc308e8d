// The text group's editing behind text regions' members, installed when the library loads.
#include <algorithm>

#include "sheetcore/message_boxes.h"
#include "sheetcore/text_command_hooks.h"
#include "sheetcore/text_hooks.h"
#include "sheettext/text_commands.h"
#include "sheettext/text_keys.h"
#include "sheettext/text_links.h"
#include "sheettext/text_properties.h"
#include "sheettext/text_search.h"
#include "sheettext/text_selection.h"
#include "edit_support.h"

namespace txt {
namespace {

bool clear_direct_formatting() { return ask_yes_no("Remove the formatting applied directly to this text?") == 1; }

// The layout's hooks with the selection drawn inverted over the lines after each paint.
class SelectionDrawing final : public TextLayoutHooks {
 public:
  TextLayoutHooks* inner = nullptr;
  void pack(TextRegion& region, dspIC* ic) override { inner->pack(region, ic); }
  void show(TextRegion& region, dspGraphicsContext* gc) override {
    inner->show(region, gc);
    if (gc != nullptr) update_selection(region, gc, 1, region.edit.spell_display, 0);
  }
  bool caret_rect(TextRegion& region, shpRect& out) override { return inner->caret_rect(region, out); }
  void resize(TextRegion& region, const shpBox& box) override { inner->resize(region, box); }
  bool set_page_mode(TextRegion& region, bool page_width, bool push_down) override {
    return inner->set_page_mode(region, page_width, push_down);
  }
  void handle_insertion(TextRegion& region) override { inner->handle_insertion(region); }
  void handle_removal(TextRegion& region) override { inner->handle_removal(region); }
  bool embedded_region_box(TextRegion& region, docRegion* embedded, shpBox& out) override {
    return inner->embedded_region_box(region, embedded, out);
  }
  void embedded_region_resize(TextRegion& region, docRegion* embedded, const shpBox& box) override {
    inner->embedded_region_resize(region, embedded, box);
  }
};

SelectionDrawing g_drawing;

// Wraps the layout's hooks once editing starts (the layout installs them when the library
// loads, in an order this part cannot rely on).
void draw_selections() {
  TextLayoutHooks* installed = text_layout_hooks();
  if (installed == nullptr || installed == &g_drawing) return;
  g_drawing.inner = installed;
  set_text_layout_hooks(&g_drawing);
}

// Keys, entering and leaving, the mouse.
class KeyHooks final : public TextEditHooks {
 public:
  bool knows_key(const TextRegion&, int code) override { return code != 0; }
  void key(TextRegion& region, int code, const char* modifiers) override {
    draw_selections();
    txt::key(region, code, modifiers);
  }
  bool handle_arrow(TextRegion& region, int code, shpPoint& leave_at) override {
    return txt::handle_arrow(region, code, "0 0 0", leave_at);
  }
  int enter(TextRegion& region, int x, int y, int mode) override {
    draw_selections();
    region.docRegion::enter(x, y, mode);
    txt::enter(region, {x, y});
    return 1;
  }
  void leave(TextRegion& region) override {
    txt::leave(region);
    region.docRegion::leave();
  }
  void mouse_down(TextRegion& region, const shpPoint& at, bool extend) override {
    draw_selections();
    // A press outside leaves the region, which may be gone then.
    if (handle_mouse_down(region, nullptr, at.x, at.y, extend ? 1 : 0) != 0) region.invalidate_self(0);
  }
  void mouse_drag(TextRegion& region, const shpPoint& at) override { handle_mouse_move(region, nullptr, at.x, at.y); }
  void mouse_up(TextRegion& region, const shpPoint& at) override {
    handle_mouse_up(region, nullptr, at.x, at.y);
    region.invalidate_self(0);
  }
  void dblclick(TextRegion& region, const shpPoint& at) override {
    SetInsertionPoint(region, GetInsertionPointAtPosition(region, at) < 0 ? region.selection().start.pos
                                                                          : GetInsertionPointAtPosition(region, at));
    txt::select_word(region);
  }
};

// Selection commands, links, Find and Replace and the format commands.
class CommandHooks final : public TextCommandHooks {
 public:
  bool arrow_key(TextRegion& region, int code, const char* modifiers, shpPoint& leave_at) override {
    return txt::handle_arrow(region, code, modifiers, leave_at);
  }
  void select_all(TextRegion& region) override { tsSELECT_ALL_CMD(region); }
  void select_paragraph(TextRegion& region) override { tsSELECT_PARAGRAPH(region); }
  void select_word(TextRegion& region) override { txt::select_word(region); }
  bool delete_for_cut(TextRegion& region) override { return DeleteForCut(region) != 0; }

  docRegionAttribute* attribute_at(TextRegion& region, shpPoint local) override {
    return get_region_attribute(region, local);
  }
  docRegionAttribute* attribute_at_selection(TextRegion& region) override { return get_region_attribute(region); }

  std::unique_ptr<Selection> start_search(TextRegion& region, int kind) override {
    return txt::start_search(region, kind);
  }
  void set_current_selection(TextRegion& region, const Selection& at) override { SetCurrentSelection(region, at); }
  std::unique_ptr<Selection> search(TextRegion& region, const Selection& from, const char* text, int forward,
                                    int match_case, int whole_word, int in_text) override {
    return txt::search(region, from, text, forward, match_case, whole_word, in_text);
  }
  std::unique_ptr<Selection> replace(TextRegion& region, const Selection& at, const char* text,
                                     int make_current) override {
    return txt::replace(region, at, text, make_current);
  }
  int can_replace(TextRegion& region, const Selection& at, const char* text, int match_case,
                  int whole_word) override {
    return txt::can_replace(region, at, text, match_case, whole_word);
  }

  int paragraph_properties(TextRegion& region, const ParPropDefault& props) override {
    return tsSELECTED_TEXT_PARPROPS_CMD(region, props);
  }
  int bullet_mode(TextRegion& region, int mode) override { return tsBULLET_MODE_CMD(region, mode); }
  int text_style(TextRegion& region, TextStyle* style) override {
    return tsSET_TEXT_STYLE(region, style, 0, clear_direct_formatting);
  }
  int character_properties(TextRegion& region, const int values[9]) override {
    int v[9];
    std::copy(values, values + 9, v);
    return set_chrprop(region, v);
  }
};

KeyHooks g_keys;
CommandHooks g_commands;
const bool g_installed = (set_text_edit_hooks(&g_keys), set_text_command_hooks(&g_commands), true);

}  // namespace
}  // namespace txt
