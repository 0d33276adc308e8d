// The Symbolics menu's commands on a worksheet: which commands ask for a number first (the
// evaluation digits, the series order) and the run of a command on the current equation.
#pragma once

#include <optional>
#include <string>

class docDocument;
class dspIC;
class tree;

namespace symdlg {

enum class SymbolicAsk { nothing, digits, order };

// What a command asks before it runs (nothing for an unknown command).
SymbolicAsk symbolic_ask(int command);
// Whether the id is one of the Symbolics menu's commands.
bool is_symbolic_command(int command);

// Asks the digits or order dialog (the window side answers, null when cancelled) and runs the
// command; false when nothing was run: an unknown command, a cancelled dialog, or a worksheet
// without its compute engine. `layout` measures the regions the command makes (may be null).
template <class AskNumber>
bool run_symbolic_command(docDocument& doc, int command, AskNumber ask, dspIC* layout = nullptr);

// The expression an equation copied to the host clipboard carries (the caller frees it with
// selltree); null when the clipboard holds none. Substitute puts it in for the selected name.
tree* clipboard_expression();

// Runs the command with its argument text ("Digits:=N", "Order := N" or null) on the current
// equation, with the worksheet's placement options; false without a compute engine or for an
// unknown command.
bool symbolic_command(docDocument& doc, int command, const char* argument, dspIC* layout = nullptr);

template <class AskNumber>
bool run_symbolic_command(docDocument& doc, int command, AskNumber ask, dspIC* layout) {
  if (!is_symbolic_command(command)) return false;
  const SymbolicAsk kind = symbolic_ask(command);
  if (kind == SymbolicAsk::nothing) return symbolic_command(doc, command, nullptr, layout);
  const std::optional<std::string> argument = ask(kind);
  return argument.has_value() && symbolic_command(doc, command, argument->c_str(), layout);
}

}  // namespace symdlg
