#include "sheetdialogs/colour_font_choice.h"

#include "platform/message_texts.h"

const std::array<StandardColour, 16>& standard_colours() {
  static constexpr std::array<StandardColour, 16> kColours = {{
      {"CCBlack", rgb_value(0, 0, 0)},       {"CCMaroon", rgb_value(128, 0, 0)},
      {"CCGreen", rgb_value(0, 128, 0)},     {"CCOlive", rgb_value(128, 128, 0)},
      {"CCNavy", rgb_value(0, 0, 128)},      {"CCPurple", rgb_value(128, 0, 128)},
      {"CCTeal", rgb_value(0, 128, 128)},    {"CCGray", rgb_value(128, 128, 128)},
      {"CCSilver", rgb_value(192, 192, 192)}, {"CCRed", rgb_value(255, 0, 0)},
      {"CCLime", rgb_value(0, 255, 0)},      {"CCYellow", rgb_value(255, 255, 0)},
      {"CCBlue", rgb_value(0, 0, 255)},      {"CCFuschia", rgb_value(255, 0, 255)},
      {"CCAqua", rgb_value(0, 255, 255)},    {"CCWhite", rgb_value(255, 255, 255)},
  }};
  return kColours;
}

int standard_colour_index(uint32_t colour) {
  const auto& colours = standard_colours();
  for (size_t i = 0; i < colours.size(); ++i)
    if (colours[i].rgb == (colour & 0xFFFFFF)) return static_cast<int>(i);
  return -1;
}

long standard_colour_at(int index) {
  if (index < 0 || index >= static_cast<int>(standard_colours().size())) return -1;
  return static_cast<long>(standard_colours()[static_cast<size_t>(index)].rgb);
}

const char* colour_dialog_title_key(int kind) {
  static constexpr const char* kTitles[] = {"ColorDlgTitleBck", "ColorDlgTitleTxt", "ColorDlgTitleEqn",
                                            "ColorDlgTitleAnn", "ColorDlgTitleHilite"};
  return kind >= 0 && kind < 5 ? kTitles[kind] : nullptr;
}

bool apply_colour_choice(const ColourDialogOutcome& outcome, uint32_t& colour, bool& is_default) {
  bool changed = false;
  if (outcome.ok && (outcome.chosen & 0xFFFFFF) != colour) {
    colour = (outcome.chosen & 0xFFFFFF) | kPaletteColourFlag;
    changed = true;
  }
  is_default = outcome.default_pressed;
  return changed || outcome.default_pressed;
}

std::string stored_font_family(const std::string& family) {
  if (family.size() < 5) return family;
  const std::string tail = family.substr(family.size() - 2);
  for (const char* key : {"ScreenFontAbbreviation", "PrinterFontAbbreviation"})
    if (tail == Msg(key)) return family.substr(0, family.size() - 4);
  return family;
}
