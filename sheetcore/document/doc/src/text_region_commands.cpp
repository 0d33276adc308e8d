// The commands a text region answers: the line break inside a paragraph and the Greek letters
// of the palette, fed as keystrokes with the same Latin letters as an equation's.
#include "sheetcore/text_region.h"

namespace text_region_commands {

constexpr unsigned kLineBreak = 642;
constexpr unsigned kFirstSmallGreek = 772;
constexpr unsigned kFirstCapitalGreek = 796;
constexpr unsigned kLastGreek = 819;
constexpr int kLineFeed = 10;
constexpr int kApplyGreekFont = -9;
constexpr const char* kNoModifiers = "0 0 0";
// The Latin letter of each Greek command, in identifier order (the capitals' order differs).
constexpr const char kSmallLetters[] = "abgdezhqiklmnxoprstufcyw";
constexpr const char kCapitalLetters[] = "ABGDHZEQIKLMNXOPRSTUFCYW";
static_assert(sizeof kSmallLetters - 1 == kFirstCapitalGreek - kFirstSmallGreek);
static_assert(sizeof kCapitalLetters - 1 == kLastGreek + 1 - kFirstCapitalGreek);

}  // namespace text_region_commands

void TextRegion::OnInsertNBCR() { key(text_region_commands::kLineFeed, text_region_commands::kNoModifiers); }

void TextRegion::insert_greek_letter(int letter) {
  key(letter, text_region_commands::kNoModifiers);
  key(text_region_commands::kApplyGreekFont, text_region_commands::kNoModifiers);
}

int TextRegion::OnCmdMsg(unsigned id, int code, void*) {
  namespace c = text_region_commands;
  if (code != 0) return 0;
  if (id == c::kLineBreak) {
    OnInsertNBCR();
    return 1;
  }
  if (id < c::kFirstSmallGreek || id > c::kLastGreek) return 0;
  insert_greek_letter(id < c::kFirstCapitalGreek ? c::kSmallLetters[id - c::kFirstSmallGreek]
                                                 : c::kCapitalLetters[id - c::kFirstCapitalGreek]);
  return 1;
}
