// The character and paragraph commands of the format bar: their state is the format at the
// insertion point, their work one setting sent back to the document.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace desk::parts {

using namespace rules;

namespace {

// The math commands superscript and subscript become in an equation: power and subscript.
constexpr int kMathPower = 710;
constexpr int kMathSubscript = 704;

// The format at the insertion point, leaving the document's "lists changed" mark for the bar.
RegionFormat read_format(docDocument& d) {
  RegionFormat f;
  d.GetCurRegionFormat(f);
  if (f.stale != 0) d.UpdateFormatBar();
  return f;
}

bool text_or_free(int kind) { return kind == FK_TEXT || kind == FK_FREE_SPACE; }

}  // namespace

CommandState rule_format(const CommandContext& c, int command) {
  docDocument* d = core(c);
  if (d == nullptr || busy()) return {false, 0, {}};
  const RegionFormat f = read_format(*d);
  const auto shown = [](int value) { return value == 1 ? 1 : 0; };
  switch (command) {
    case FMT_BOLD: return {f.kind != FK_NONE, shown(f.bold), {}};
    case FMT_ITALIC: return {f.kind != FK_NONE, shown(f.italic), {}};
    case FMT_UNDERLINE: return {f.kind != FK_NONE, shown(f.underline), {}};
    case FMT_ALIGN_LEFT: return {text_or_free(f.kind), f.alignment == 0 ? 1 : 0, {}};
    case FMT_ALIGN_CENTER: return {text_or_free(f.kind), f.alignment == 1 ? 1 : 0, {}};
    case FMT_ALIGN_RIGHT: return {text_or_free(f.kind), f.alignment == 2 ? 1 : 0, {}};
    case FMT_BULLETS: return {text_or_free(f.kind), f.bullets == 1 ? 1 : 0, {}};
    case FMT_NUMBERING: return {text_or_free(f.kind), f.bullets == 2 ? 1 : 0, {}};
    case FMT_SUPERSCRIPT: return {f.kind == FK_EQUATION || f.kind == FK_TEXT, f.position == 2 ? 1 : 0, {}};
    case FMT_SUBSCRIPT: return {f.kind == FK_EQUATION || f.kind == FK_TEXT, f.position == 1 ? 1 : 0, {}};
    default: return enabled_if(f.kind != FK_NONE);
  }
}

// Toggles send the new state, alignment and list buttons send 0 (the command says which);
// superscript and subscript in an equation are the math power and subscript commands.
bool run_format(CommandContext& c, int command) {
  docDocument* d = core(c);
  if (d == nullptr) return false;
  const RegionFormat f = read_format(*d);
  if (f.kind == FK_NONE) return false;
  int value = 0;
  switch (command) {
    case FMT_BOLD: value = f.bold == 1 ? 0 : 1; break;
    case FMT_ITALIC: value = f.italic == 1 ? 0 : 1; break;
    case FMT_UNDERLINE: value = f.underline == 1 ? 0 : 1; break;
    case FMT_SUPERSCRIPT:
    case FMT_SUBSCRIPT: {
      if (f.kind == FK_EQUATION)
        return d->OnCmdMsg(command == FMT_SUPERSCRIPT ? kMathPower : kMathSubscript, 0, nullptr) != 0;
      const int on = command == FMT_SUPERSCRIPT ? 2 : 1;
      value = f.position == on ? 0 : 1;
      break;
    }
    default: break;
  }
  const bool applied = d->SetRegionFormat(static_cast<unsigned>(command), value) != 0;
  if (applied) d->UpdateAllViews(HINT_REDRAW);
  return applied;
}

}  // namespace desk::parts
