// Paste: the clipboard's data where the document's cursor is, by the paste action that suits
// the place and the formats held.
#include "clipboard/paste_actions.h"
#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"

int paste_from_clipboard(docDocument& doc) {
  std::shared_ptr<const ClipDataSource> source = read_from_host_clipboard(application_host().clipboard());
  if (source == nullptr || source->empty()) return 0;
  set_clipboard_contents(source);
  const ClipDataObject data(source);
  if (paste_data_at_cursor(doc, data) == kPasteNothing) return 0;
  // Pasted evaluations show their answers as a drop's do.
  refresh_views_after_paste(doc);
  return 1;
}
