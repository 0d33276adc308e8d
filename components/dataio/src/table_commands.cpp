#include "dataio/table_commands.h"

namespace dataio {

namespace {

struct OleCommandRow {
  uint32_t ole;
  uint32_t component;
};

constexpr OleCommandRow kOleCommandRows[] = {
    {OLECMDID_CUT, kCmdEditCut},           {OLECMDID_COPY, kCmdEditCopy},
    {OLECMDID_PASTE, kCmdEditPaste},       {OLECMDID_SELECTALL, kCmdSelectAll},
    {OLECMDID_CLEARSELECTION, kCmdEditClear},
};

}  // namespace

std::optional<uint32_t> component_command_of(uint32_t ole_command) {
  for (const auto& row : kOleCommandRows)
    if (row.ole == ole_command) return row.component;
  return std::nullopt;
}

}  // namespace dataio
