// The standard command interface of the constant and the inspector over their own command
// handling: a container asks whether cut, copy, paste, select-all and clear are enabled and
// runs them; menus and keys run the components' commands through the same checks.
#pragma once

#include <cstdint>
#include <string>

#include "dataio/table_commands.h"

namespace dataio {

class TableCommandTarget : public ILWOleCommandTarget {
 public:
  HRESULT QueryStatus(const GUID* group, uint32_t count, LWOleCmd* commands, std::u16string* status,
                      uint32_t status_size) override;
  HRESULT Exec(const GUID* group, uint32_t command, uint32_t option) override;

  // Runs a command of the component as a menu or key would; false when the component has no
  // such command or it is disabled now.
  bool RunComponentCommand(uint32_t id);

  // Whether the component has a handler for a command id, whether it is enabled now, and
  // running it.
  virtual bool HandlesCommand(uint32_t id) const = 0;
  virtual bool CommandOn(uint32_t id) = 0;
  virtual void RunTableCommand(uint32_t id) = 0;

 protected:
  ~TableCommandTarget() = default;
};

}  // namespace dataio
