#include "sheetdialogs/symbolic_command.h"

#include <memory>

#include "clipboard/clipboard_formats.h"
#include "clipboard/worksheet_clipboard.h"
#include "docfile/document_body.h"
#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/document.h"
#include "sheetmath/symbolic_calls.h"
#include "sheetmath/symbolic_menu.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/storage_objects.h"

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

tree* clipboard_expression() {
  std::shared_ptr<const ClipDataSource> source = read_from_host_clipboard(application_host().clipboard());
  if (source == nullptr || source->empty()) return nullptr;
  const ClipDataObject data(source);
  const auto medium = data.GetData(clipboard_formats().tree_node, ClipMediumKind::storage);
  return medium != nullptr ? read_tree_from_storage(*medium) : nullptr;
}

bool symbolic_command(docDocument& doc, int command, const char* argument, dspIC* layout) {
  if (!is_symbolic_command(command) || doc.engine() == nullptr) return false;
  SymbolicMenu menu(doc, layout);
  // The clipboard's expression lives while the command runs.
  struct TreeFree {
    void operator()(tree* t) const {
      if (t != nullptr) selltree(t);
    }
  };
  std::unique_ptr<tree, TreeFree> pasted;
  menu.clipboard_tree = [&pasted]() -> tree* {
    pasted.reset(clipboard_expression());
    return pasted.get();
  };
  const uint8_t* stored = body_fields_of(doc).derive_options;
  menu.options.in_place = stored[0];
  menu.options.show_comments = stored[1];
  menu.options.vertical = stored[2];
  menu.options.open_space = stored[3];
  menu.tsMAPLE_CMD(command, argument);
  return true;
}

}  // namespace symdlg
