#include "table_command_target.h"

#include <algorithm>

#include "dataio/resource_strings.h"

namespace dataio {

HRESULT TableCommandTarget::QueryStatus(const GUID* group, uint32_t count, LWOleCmd* commands, std::u16string* status,
                                        uint32_t status_size) {
  if (commands == nullptr) return E_POINTER;
  std::string text;
  for (uint32_t i = 0; i < count; ++i) {
    LWOleCmd& cmd = commands[i];
    cmd.cmdf = 0;
    const auto id = group == nullptr ? component_command_of(cmd.cmdID) : std::nullopt;
    if (!id || !HandlesCommand(*id)) continue;
    cmd.cmdf = OLECMDF_SUPPORTED | (CommandOn(*id) ? OLECMDF_ENABLED : 0);
    text = resource_string(*id);
  }
  if (status != nullptr && status_size > 0) {
    const size_t keep = std::min<size_t>(text.size(), status_size - 1);
    const std::string tail = text.substr(text.size() - keep);
    status->assign(tail.begin(), tail.end());
  }
  return S_OK;
}

HRESULT TableCommandTarget::Exec(const GUID* group, uint32_t command, uint32_t option) {
  if (option == OLECMDEXECOPT_SHOWHELP) return OLECMDERR_E_DISABLED;
  const auto id = group == nullptr ? component_command_of(command) : std::nullopt;
  if (!id || !HandlesCommand(*id)) return OLECMDERR_E_NOTSUPPORTED;
  return RunComponentCommand(*id) ? S_OK : OLECMDERR_E_DISABLED;
}

bool TableCommandTarget::RunComponentCommand(uint32_t id) {
  if (!HandlesCommand(id) || !CommandOn(id)) return false;
  RunTableCommand(id);
  return true;
}

}  // namespace dataio
