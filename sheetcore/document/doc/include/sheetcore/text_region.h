// A text region as the keyboard and search commands need it: a plain run of text at a box,
// typed into from its end and searched as plain characters. Paragraphs, fonts and page mode
// are not kept.
#pragma once

#include <cstddef>
#include <string>

#include "sheetcore/key_entry.h"
#include "sheetcore/region.h"
#include "sheetcore/search_client.h"

class TextRegion;

// A range of a text region's characters.
class txtSelection final : public Selection {
 public:
  txtSelection(TextRegion* region, size_t start, size_t end) : region_(region), start_(start), end_(end) {}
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
};

class TextRegion : public docRegion, public KeyTarget, public ISearchClient {
 public:
  const char* getType() const override { return "TXT"; }
  int region_type() const override { return RK_TEXT; }
  bool empty_region() const override { return text_.empty(); }

  const std::string& text() const { return text_; }
  void insert_text(const std::string& text) { text_ += text; }
  void replace_range(size_t start, size_t end, const std::string& with);

  // The first quote opens the text; printable keys are appended and Backspace removes the
  // last character.
  bool knows_key(int code) const override { return code >= 32 || code == KEY_BACKSPACE; }
  void key(int code, const char* modifiers) override;
  bool handle_arrow(int code, shpPoint& leave_at) override;

  std::unique_ptr<Selection> GetCurrentSelection() override;
  void SetCurrentSelection(const Selection& selection) override;
  std::unique_ptr<Selection> start_search(int mode) override;
  std::unique_ptr<Selection> search(const Selection& from, const char* text, int forward, int match_case,
                                    int whole_word, int in_text, int in_math) override;
  std::unique_ptr<Selection> replace(const Selection& at, const char* text, int flag) override;
  int can_replace(const Selection& at, const char* text, int, int) override;
  void end_search() override {}

 private:
  std::string text_;
  bool opened_ = false;
  size_t sel_start_ = 0;
  size_t sel_end_ = 0;
};
