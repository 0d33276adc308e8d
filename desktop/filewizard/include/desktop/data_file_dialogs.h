// The file components' file dialog and their question before replacing a file, as Qt windows;
// install_file_dialogs() hands them to the data module.
#pragma once

#include <string>

#include "fileio/file_dialog.h"
#include "fileio/file_wizard_steps.h"

class QWidget;

namespace desk {

// The open or save dialog of a request: its entries as the name filters; cancelled: not chosen.
fileio::FileDialogAnswer run_data_file_dialog(QWidget* parent, const fileio::FileDialogRequest& request);
// A Yes/No box; true for Yes.
bool ask_data_file_question(QWidget* parent, const std::string& text);

}  // namespace desk
