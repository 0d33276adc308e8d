// The character dialog of the selected text without widgets: the selection's character values
// (a family, size or colour of 0 and a flag of -1 when the selection mixes them) shown as a font
// choice, and the choice turned back into values; only what changed is laid over the selection.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sheetcore/gui_service.h"

class docDocument;

// What the dialog shows and edits; unset members leave the selection's values as they are.
struct TextFontChoice {
  std::string face;  // empty: none given
  int family_class = 0;
  int charset = 0;
  int points = 0;  // 0: none given
  bool size_edited = false;
  int weight = 0;  // 400 or 700; 0 mixed
  int italic = -1, underline = -1, strike = -1;
  int script = -1;  // 0 normal, 1 subscript, 2 superscript, -1 mixed
  std::optional<GUIService::Rgb> colour;
};

class TextFontModel {
 public:
  // The nine values in the order family, size, colour, bold, italic, underline, strike-out,
  // script position and the upright flag.
  TextFontModel(GUIService& fonts, const int values[9]);

  TextFontChoice choice;
  // Whether any value was set in the selection (else the dialog starts from its own font).
  bool anything_given() const { return given_; }
  // OK: the choice into the values (a new face or colour joins the worksheet's tables).
  void apply(int values[9]) const;

 private:
  GUIService& fonts_;
  std::optional<GUIService::Rgb> start_colour_;
  bool given_ = false;
};

// The character properties command on the document's current text region: the dialog on the
// selection's values; on OK the values that changed go over the selection. 1 on OK.
int run_text_font_command(docDocument& doc, const std::function<bool(TextFontModel&)>& dialog);
