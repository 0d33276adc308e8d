#include "dataio/data_file_dialog.h"

#include "fileio/file_components.h"

namespace dataio {

void set_data_io_file_dialog(fileio::FileDialogFn dialog) { fileio::set_file_dialog(std::move(dialog)); }

}  // namespace dataio
