// The text group's editing behind text regions' members: installed when the library loads.
#include <algorithm>

#include "sheetcore/message_boxes.h"
#include "sheetcore/text_edit_hooks.h"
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

class EditingHooks final : public TextEditHooks {
 public:
  void internal_select(TextRegion& region, int mode, shpPoint local) override {
    txt::internal_select(region, nullptr, mode, local.x, local.y);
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

EditingHooks g_hooks;
const bool g_installed = (set_text_edit_hooks(&g_hooks), true);

}  // namespace
}  // namespace txt
