// What the text group adds to text regions beside keys and the mouse (text_hooks.h): selection
// commands, the cut, links under a point or at the caret, Find and Replace, and the format
// commands on the selection. The text group installs its implementation when the library
// loads; without one a text region keeps its plain behaviour.
#pragma once

#include <memory>

#include "sheetcore/geometry.h"

class TextRegion;
class Selection;
class TextStyle;
class ParPropDefault;
class docRegionAttribute;

class TextCommandHooks {
 public:
  virtual ~TextCommandHooks() = default;

  // ---- arrows with their modifiers ("%d %d %d": shift, ctrl, alt); true with `leave_at` set
  // when the cursor leaves the region
  virtual bool arrow_key(TextRegion& region, int code, const char* modifiers, shpPoint& leave_at) = 0;

  // ---- selections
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
void set_text_command_hooks(TextCommandHooks* hooks);
TextCommandHooks* text_command_hooks();
