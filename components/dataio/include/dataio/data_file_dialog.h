// The file dialog of the module's components (the constant's import, the file components'
// open verb and pages); the window layer gives it. Without one every dialog is cancelled.
#pragma once

#include "fileio/file_filter.h"

namespace dataio {

void set_data_io_file_dialog(fileio::FileDialogFn dialog);

}  // namespace dataio
