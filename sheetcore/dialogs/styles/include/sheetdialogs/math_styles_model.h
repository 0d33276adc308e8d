// The global math styles dialog without widgets: the nine editable math styles of a worksheet
// (names and fonts) and its equation colour. OK defines the changed styles through the
// worksheet's font-style commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class docDocument;

struct MathStyleEntry {
  std::string name;
  std::string family;
  int points = 0, bold = 0, italic = 0, underline = 0;
  int colour_id = -1;  // -1 or 0: the worksheet's equation colour
  bool operator==(const MathStyleEntry&) const = default;
};

// What the font dialog of a style ended with.
struct MathStyleFont {
  std::string family;
  int points = 0;
  int weight = 400;
  bool italic = false, underline = false;
  bool colour_changed = false;
  uint32_t colour = 0;  // red in the low byte
};

class MathStylesModel {
 public:
  static constexpr int kStyles = 9;
  static constexpr int kNameLength = 39;
  // Style numbers by list position: variables, constants and the seven user styles.
  static constexpr std::array<int, kStyles> kStyleNumbers = {0, 1, 4, 5, 6, 7, 8, 9, 10};

  // Loads the styles; the style of the name under the cursor is selected (else the first).
  explicit MathStylesModel(docDocument& doc);

  const MathStyleEntry& style(int position) const { return styles_.at(static_cast<size_t>(position)); }
  int position() const { return position_; }
  // The list position of a style number, or -1.
  static int position_of(int style_number);
  void select(int position);
  // Only the user styles can be renamed.
  bool name_editable() const { return position_ > 1; }

  // The name field changed: the text (cut to 39 characters) becomes the current style's name,
  // an empty one a single blank. Answers the text the field shows afterwards (the worksheet's
  // name for the variables and constants styles).
  std::string edit_name(const std::string& text);

  // Font dialog start values of the current style: colour from its identifier, else the
  // equation colour.
  MathStyleFont font() const;
  // The font dialog ended with OK.
  void set_font(const MathStyleFont& chosen);

  // The worksheet's equation colour (red in the low byte) and the one chosen in the list.
  uint32_t start_colour() const { return start_colour_; }
  void choose_equation_colour(long colour) { equation_colour_ = colour; }
  long equation_colour() const { return equation_colour_; }

  // OK: "" and the styles defined; else the message key of the refusal (a blank name: that
  // style becomes current, the dialog stays open).
  std::string ok();
  // Sends the changed names and fonts, then the end marker.
  void apply_styles();

 private:
  docDocument& doc_;
  std::array<MathStyleEntry, kStyles> styles_;
  int position_ = 0;
  bool on_name_ = false;
  uint32_t start_colour_ = 0;
  long equation_colour_ = -1;
};

// The styles as the worksheet holds them.
MathStyleEntry worksheet_math_style(docDocument& doc, int style_number);
