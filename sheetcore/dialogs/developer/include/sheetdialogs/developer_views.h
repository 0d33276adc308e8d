// Developer tools without widgets: the debug text of an equation region (its address, the
// address of the node at its cursor and its expression tree, one node a line), and the values of
// the developer option pages as the settings keep them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class docDocument;
class eqRegion;
class tree;
class tsIniFileData;

// "addr = ...", "cnstr = ..." and the tree, separated by carriage return and line feed.
std::string equation_debug_text(const eqRegion& region);
// The debug text of the worksheet's equation region with this identity (its undo identity);
// none when the worksheet no longer holds it.
std::optional<std::string> equation_debug_text_of(docDocument& doc, uint64_t region_identity);
// The tree below `node` at `depth`: each node's keyword (a name in double quotes, "NAME" when
// empty), "<<<===" after the node `current`, operands on their own lines indented ten blanks
// per level of their parent.
std::string equation_debug_tree(const tree* node, const tree* current, int depth = 0);

// The debug page: six flags (check boxes 1014 to 1018 and 1050) and a number from 16 to 256.
struct DebugPageValues {
  static constexpr unsigned kMinNumber = 16;
  static constexpr unsigned kMaxNumber = 256;
  std::array<int, 6> flags{};
  unsigned number = kMaxNumber;

  // Read from the setting's text: six integers and the number, white space between them; an
  // empty text keeps the defaults, and reading stops at the first value it cannot read.
  static DebugPageValues parse(const std::string& text);
  // Seven numbers, each followed by one blank.
  std::string format() const;
  // The number typed into its field: none outside 16 to 256 or when it is no number.
  static std::optional<unsigned> read_number(const std::string& typed);
  // Checking the box of flag 5 (1018) checks flag 2 (1015) as well.
  void set_flag(int index, bool on);
};

// The input and output page: one flag (check box 1014), the inverse of the application's option
// flag, which starts as 1.
struct IOPageValues {
  int flag = 0;
};
int io_option_flag();
void set_io_option_flag(int flag);
void reset_io_option_flag();

// The input and output page loaded and let go: its flag made from the application's option flag
// and handed back inverted; its setting "PrefPage0" holds no values, so reading it sets nothing
// and a text found there is written back empty. Answers the page's values.
IOPageValues load_io_page(tsIniFileData& settings);

// The developer pages at the program's start: the debug page's values read from the setting
// "PrefDebugPage" (when it holds text) and written back in their normal form, and the input
// and output page as load_io_page. Answers the debug page's values.
DebugPageValues load_developer_pages(tsIniFileData& settings);
