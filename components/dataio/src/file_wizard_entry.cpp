// The entry through which the program shows the file dialog and the question box: the
// components live in this module, so the program reaches them only through it.
#include "fileio/file_components.h"
#include "fileio/file_wizards.h"
#include "platform/com_server.h"

TS_COM_EXPORT void TsxSetFileDialogs(fileio::FileDialogView dialog, fileio::QuestionView ask, void* context) {
  fileio::set_file_dialogs(dialog, ask, context);
}
