#include "desktop/unlock_prompt.h"

#include "desktop/lock_dialogs_view.h"
#include "desktop/tessary_view.h"
#include "desktop/window_document_host.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/recording_host.h"

namespace desk {

void install_unlock_prompt(CTessaryDoc& doc) {
  doc.undo_manager().set_unlock_prompt([&doc] {
    docDocument* core = doc.core();
    if (core == nullptr) return false;
    WindowDocumentHost* host = WindowDocumentHost::of(doc);
    QWidget* parent = host != nullptr ? host->first_view() : nullptr;
    return run_unlock_dialog(parent, *core);
  });
}

}  // namespace desk
