// The commands a text region answers: the line break inside a paragraph and the Greek letters
// of the palette, fed as keystrokes with the same Latin letters as an equation's.
#include <string_view>

#include "sheetcore/key_entry.h"
#include "sheetcore/text_region.h"

namespace text_region_commands {

constexpr unsigned kLineBreak = 642;
constexpr int kLineFeed = 10;
constexpr int kApplyGreekFont = -9;
// The Greek commands of the palette: from `first` on, one command a Latin letter, typed as an
// equation types it (the capitals' order differs from the small letters').
struct GreekCommands { unsigned first; std::string_view letters; };
constexpr GreekCommands kGreek[] = {{772, "abgdezhqiklmnxoprstufcyw"}, {796, "ABGDHZEQIKLMNXOPRSTUFCYW"}};

}  // namespace text_region_commands

void TextRegion::OnInsertNBCR() { key(text_region_commands::kLineFeed, kNoModifiers); }

void TextRegion::insert_greek_letter(int letter) {
  key(letter, kNoModifiers);
  key(text_region_commands::kApplyGreekFont, kNoModifiers);
}

int TextRegion::OnCmdMsg(unsigned id, int code, void*) {
  namespace c = text_region_commands;
  if (code != 0) return 0;
  if (id == c::kLineBreak) {
    OnInsertNBCR();
    return 1;
  }
  for (const c::GreekCommands& greek : c::kGreek) {
    if (id < greek.first || id - greek.first >= greek.letters.size()) continue;
    insert_greek_letter(greek.letters[id - greek.first]);
    return 1;
  }
  return 0;
}
