// A text region as the keyboard commands need it: a plain run of text at a box, typed into
// from its end. Paragraphs, fonts and page mode are not kept.
#pragma once

#include <string>

#include "sheetcore/key_entry.h"
#include "sheetcore/region.h"

class TextRegion : public docRegion, public KeyTarget {
 public:
  const char* getType() const override { return "TXT"; }
  int region_type() const override { return RK_TEXT; }
  bool empty_region() const override { return text_.empty(); }

  const std::string& text() const { return text_; }
  void insert_text(const std::string& text) { text_ += text; }

  // The first quote opens the text; printable keys are appended and Backspace removes the
  // last character.
  bool knows_key(int code) const override { return code >= 32 || code == KEY_BACKSPACE; }
  void key(int code, const char* modifiers) override;
  bool handle_arrow(int code, shpPoint& leave_at) override;

 private:
  std::string text_;
  bool opened_ = false;
};
