#include "script_window_opening.h"

#include <QtGlobal>

#include "desktop/program_registry.h"
#include "platform/module.h"
#include "desktop/script_window_entry.h"

namespace desk {

void register_script_window(ProgramRegistry& registry, QWidget* owner, std::function<IDispatch*()> application) {
  registry.open_script_window = [owner, application] {
    // Loaded at the first command and kept: its windows live in it.
    static const HMODULE module = LoadLibraryA(kScriptWindowModule);
    const auto open = module != nullptr ? ts::module_symbol<OpenScriptWindowEntry>(module, kOpenScriptWindowEntry) : nullptr;
    if (open == nullptr) {
      qWarning("tessary: the script window cannot be loaded: %s", ts::module_last_error().c_str());
      return;
    }
    open(owner, application);
  };
}

}  // namespace desk
