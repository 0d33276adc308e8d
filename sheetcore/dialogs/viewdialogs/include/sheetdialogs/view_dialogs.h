// The zoom, go-to-page, series-order and digits dialogs as models, and the custom colours the
// colour dialog keeps. The last page, order and digits are remembered for the process
// (reset_view_dialog_memory forgets them). `confirm` answers an empty text when the dialog may
// close, else the message; the entry then shows the value to start again from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace viewdlg {

// Forgets the remembered page, order, digits and custom colours.
void reset_view_dialog_memory();

class ZoomDialog {
 public:
  static constexpr std::array<int, 5> kPresets = {200, 100, 75, 50, 25};
  static constexpr int kCustom = 5;

  explicit ZoomDialog(int opening_percent);
  // A radio: a preset index or kCustom.
  void choose(int radio);
  bool entry_enabled() const { return radio == kCustom; }
  std::string confirm();
  // The new percentage after a confirm, 0 when nothing is to change.
  int result() const { return chosen_; }

  int radio = kCustom;
  std::string entry;

 private:
  int opening_;
  int chosen_ = 0;
};

class GotoPageDialog {
 public:
  enum Radio { first = 0, last = 1, number = 2 };
  GotoPageDialog(int page_count, int current_page);
  void choose(int radio);
  bool entry_enabled() const { return radio == number; }
  std::string confirm();
  // The page to go to after a confirm, 0 when nothing is to change.
  int result() const { return chosen_; }
  int page_count() const { return count_; }
  int current_page() const { return current_; }

  int radio = number;
  std::string entry;

 private:
  int count_;
  int current_;
  int chosen_ = 0;
};

// The series order ("Order := %d", above 0) and the evaluation digits ("Digits:=%d", 1 to 4000).
class NumberDialog {
 public:
  enum Kind { series_order, evalf_digits };
  explicit NumberDialog(Kind kind);
  std::string confirm();
  // Cancel: the remembered value stays as it was.
  void cancel() {}
  // The command text after a confirm.
  const std::string& result() const { return result_; }

  std::string entry;

 private:
  Kind kind_;
  std::string result_;
};

// The 16 custom colours (0x00BBGGRR), white at first. A colour that is a basic colour of the
// dialog, or kept already, is ignored; otherwise it takes the first white place, if any.
void remember_custom_color(uint32_t color);
const std::array<uint32_t, 16>& custom_colors();
// The colour dialog's custom colour `index` as the user left it (an index outside 0 to 15 changes
// nothing).
void set_custom_color(int index, uint32_t color);

}  // namespace viewdlg
