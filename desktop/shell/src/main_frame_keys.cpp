// The keyboard-shortcut set of the main window and the resource-centre windows.
#include "desktop/command_ui.h"
#include "desktop/main_frame.h"
#include "desktop/resource_center_command.h"
#include "desktop/shortcut_sets.h"

void CMainFrame::set_win_keys(int value) {
  win_keys_ = value != 0 ? 1 : 0;
  actions_->use_shortcut_set(desk::shortcut_set_of(win_keys_));
  desk::switch_resource_center_shortcuts(win_keys_);
}
