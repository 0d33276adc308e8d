// The colour button of the plot's pages and the quick colour picker: 40 fixed colours and 8
// custom colours kept in the user's settings ("QCCustomColors", "QCLastCustomColorIdx" under
// "Preferences").
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace plot3d::pages {

// A colour as red | green << 8 | blue << 16.
using Colour = uint32_t;
constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}
inline constexpr Colour kDefaultButtonColour = rgb(128, 128, 128);

inline constexpr const char* kPickerSettingsKey = "Preferences";
inline constexpr const char* kCustomColoursValue = "QCCustomColors";
inline constexpr const char* kLastCustomSlotValue = "QCLastCustomColorIdx";

// The 48 colours shared by every picker while the program runs: 0..39 fixed, 40..47 custom.
std::array<Colour, 48>& colour_table();
// Back to the fixed colours and grey custom colours (tests).
void reset_colour_table();

// A colour button: shows a colour; a change tells the owner ("ColoredButtonUpdate").
class ColouredButton {
 public:
  Colour colour() const { return colour_; }
  // An unchanged colour does nothing; a new one is stored, reported and marks `changed`.
  void set_colour(Colour c);
  // The picker's answer: the colour, and the page becomes modified.
  void colour_picked(Colour c);

  bool changed = false;
  std::function<void(Colour)> onUpdate;
  std::function<void()> onPageModified;

 private:
  Colour colour_ = kDefaultButtonColour;
};

class QuickColourPicker {
 public:
  static constexpr int kMoreColoursCommand = 6;
  static constexpr int kFirstFixedCommand = 32835;   // 40 fixed colours
  static constexpr int kFirstCustomCommand = 32875;  // 8 custom colours

  // Reads the slot of the custom colour stored last (-1 none).
  explicit QuickColourPicker(std::function<void(Colour)> listener);

  // Shows the picker: the custom colours are read from the settings into the table.
  void show(int x, int y);
  // A swatch's command: picks its colour and closes. False for other commands.
  bool command(int id);
  // The more-colours dialog's answer (none: cancelled, the picker stays): the colour goes into
  // the custom slot after the last one stored, the slots are saved, and the colour is picked.
  void more_colours(std::optional<Colour> chosen);
  int last_custom_slot() const { return lastSlot_; }

  // Moving the picker more than 20 pixels from where it was shown tears it off: it gets the
  // title "Color" and survives losing the focus.
  void moved_to(int x, int y);
  // The focus went elsewhere: `to_picker_button` when to the more-colours button, `to_other_program`
  // when to no window of this program. An untorn picker closes otherwise.
  void focus_lost(bool to_picker_button, bool to_other_program);
  // Escape closes the picker.
  void key(int character);

  bool open() const { return open_; }
  bool torn_off() const { return tornOff_; }
  const std::string& title() const { return title_; }

 private:
  void pick(Colour c);
  std::function<void(Colour)> listener_;
  int lastSlot_ = -1;
  int originX_ = 0, originY_ = 0;
  bool open_ = false;
  bool tornOff_ = true;
  std::string title_;
};

}  // namespace plot3d::pages
