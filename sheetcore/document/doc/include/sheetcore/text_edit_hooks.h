// What the text group adds to text regions for editing beside keys: the mouse's selection,
// selection commands, the cut, links under a point or at the caret, Find and Replace, and the
// format commands on the selection. The text group installs its implementation when the library
// loads; without one a text region keeps its plain behaviour.
#pragma once

#include <memory>

#include "sheetcore/geometry.h"

class TextRegion;
class Selection;
class TextStyle;
class ParPropDefault;
class docRegionAttribute;

class TextEditHooks {
 public:
  virtual ~TextEditHooks() = default;

  // ---- selections
  // Mode 3 press, 4 drag, 5 release at a point in the region's coordinates.
  virtual void internal_select(TextRegion& region, int mode, shpPoint local) = 0;
  virtual void select_all(TextRegion& region) = 0;
  virtual void select_paragraph(TextRegion& region) = 0;
  virtual void select_word(TextRegion& region) = 0;
  // True when the document must delete the whole region; false when the region cut its
  // selection itself.
  virtual bool delete_for_cut(TextRegion& region) = 0;

  // ---- links
  virtual docRegionAttribute* attribute_at(TextRegion& region, shpPoint local) = 0;
  virtual docRegionAttribute* attribute_at_selection(TextRegion& region) = 0;

  // ---- Find and Replace
  virtual std::unique_ptr<Selection> start_search(TextRegion& region, int kind) = 0;
  virtual void set_current_selection(TextRegion& region, const Selection& at) = 0;
  virtual std::unique_ptr<Selection> search(TextRegion& region, const Selection& from, const char* text, int forward,
                                            int match_case, int whole_word, int in_text) = 0;
  virtual std::unique_ptr<Selection> replace(TextRegion& region, const Selection& at, const char* text,
                                             int make_current) = 0;
  virtual int can_replace(TextRegion& region, const Selection& at, const char* text, int match_case,
                          int whole_word) = 0;

  // ---- format commands on the selection (each one undo step)
  virtual int paragraph_properties(TextRegion& region, const ParPropDefault& props) = 0;
  virtual int bullet_mode(TextRegion& region, int mode) = 0;
  virtual int text_style(TextRegion& region, TextStyle* style) = 0;
  // Nine values in canonical order; unset ones leave the text's.
  virtual int character_properties(TextRegion& region, const int values[9]) = 0;
};

// Installs the hooks (null: none, the plain behaviour).
void set_text_edit_hooks(TextEditHooks* hooks);
TextEditHooks* text_edit_hooks();
