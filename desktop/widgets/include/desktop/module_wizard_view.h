// A component module's wizard shown in this window: the module's view entry is handed a
// function that shows `Dialog` over the module's steps, modal over the window given at install.
#pragma once

#include <QPointer>

#include "desktop/modal_dialog.h"
#include "platform/module.h"

namespace desk {

// The window `Dialog` is shown over (gone with it).
template <class Dialog>
QPointer<QWidget>& wizard_view_parent() {
  static QPointer<QWidget> parent;
  return parent;
}

// What the module calls with its steps: true when the wizard was finished.
template <class Dialog, class Steps>
bool show_wizard_view(void* /*context*/, Steps& steps) {
  return exec_over<Dialog>(steps, wizard_view_parent<Dialog>().data());
}

// Hands the view to `module`'s entry `entry` (a SetView: `void (*)(View, void* context)`);
// false, and nothing kept, when the module lacks it.
template <class Dialog, class SetView>
bool install_wizard_view(HMODULE module, const char* entry, QWidget* parent) {
  const auto set_view = ts::module_symbol<SetView>(module, entry);
  if (set_view == nullptr) return false;
  wizard_view_parent<Dialog>() = parent;
  set_view(&show_wizard_view<Dialog>, nullptr);
  return true;
}

}  // namespace desk
