#pragma once
// The math palettes (arithmetic, calculus, evaluation and Boolean, graph, matrix, programming,
// Greek letters, symbolic keywords and their modifiers): toolbars whose buttons are the rows of
// the equation editor's command table in their group. A button runs its command on the current
// equation of the active worksheet (or on a new equation at the free cursor), as the key it
// stands for would.
#include <QToolBar>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class CommandGroup : uint8_t;

namespace desk {

class CommandActions;
struct CommandContext;

struct MathPalette {
  std::string_view name;   // object and settings name
  std::string_view title;
  CommandGroup group;
};

std::span<const MathPalette> math_palettes();

// The command identifiers of a palette's buttons, in the command table's order.
std::vector<int> palette_commands(const MathPalette& palette);
// What a button shows: the symbol, character or function it types, the Greek letter, or a
// short word; never the command's identifier.
std::string palette_label(int id);
// The button's tip: what the command is, in words.
std::string palette_tip(int id);
// Whether the palettes act now: a worksheet is open and its view takes edits.
bool palette_enabled(const CommandContext& context);
// Runs a palette command through the document's command routing; false when nothing acted.
bool run_palette_command(CommandContext& context, int id);

class MathPaletteBar : public QToolBar {
 public:
  // `actions` gives the active worksheet when a button is pressed.
  MathPaletteBar(const MathPalette& palette, CommandActions& actions, QWidget* parent = nullptr);
  const MathPalette& palette() const { return palette_; }
  // The button's action of a command identifier, null when the bar has none.
  QAction* button(int id) const;
  // Greys the buttons while no worksheet takes edits.
  void update_states();

 private:
  const MathPalette& palette_;
  CommandActions& actions_;
};

}  // namespace desk
