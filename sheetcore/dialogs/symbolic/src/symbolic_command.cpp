#include "sheetdialogs/symbolic_command.h"

#include "docfile/document_body.h"
#include "sheetcore/document.h"
#include "sheetmath/symbolic_calls.h"
#include "sheetmath/symbolic_menu.h"

namespace symdlg {

namespace symbolic_command_ids {

constexpr int kEvalfCommand = 534;
constexpr int kSeriesCommand = 603;

}  // namespace symbolic_command_ids

SymbolicAsk symbolic_ask(int command) {
  if (command == symbolic_command_ids::kEvalfCommand) return SymbolicAsk::digits;
  if (command == symbolic_command_ids::kSeriesCommand) return SymbolicAsk::order;
  return SymbolicAsk::nothing;
}

bool is_symbolic_command(int command) { return find_symbolic_command(command) != nullptr; }

bool symbolic_command(docDocument& doc, int command, const char* argument, dspIC* layout) {
  if (!is_symbolic_command(command) || doc.engine() == nullptr) return false;
  SymbolicMenu menu(doc, layout);
  const uint8_t* stored = body_fields_of(doc).derive_options;
  menu.options.in_place = stored[0];
  menu.options.show_comments = stored[1];
  menu.options.vertical = stored[2];
  menu.options.open_space = stored[3];
  menu.tsMAPLE_CMD(command, argument);
  return true;
}

}  // namespace symdlg
