// Paste from the host clipboard holding any bytes under one of the worksheet's format names (or
// as plain text, a picture or a file list), into free space, the placeholder of an equation
// being edited, or a text region being edited. The first byte chooses the place (mod 3) and the name (the rest of it);
// the other bytes are what the clipboard holds. Must paste or refuse, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/worksheet_clipboard.h"
#include "sheetcore/application_host.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/document.h"
#include "paste_target.h"
#include "sheetcore/tessary_doc.h"

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:gsf_infile_msole_new\n";
}
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace {

std::vector<std::string> host_clipboard_fuzz_names() {
  const ClipboardFormats& f = clipboard_formats();
  std::vector<std::string> names{"text/plain"};
  for (ClipFormat c : {f.equation_region, f.tree_node, f.regions, f.text_region, f.own_rtf, f.rich_text,
                       f.reference_region, f.collapsed_area, f.bitmap_region, f.metafile_region, f.docitem_region})
    names.push_back(GetClipboardFormatName(c));
  for (const char* name : {kDibHostFormatName, kMetafileHostFormatName, kFileListHostFormatName}) names.push_back(name);
  names.push_back(GetClipboardFormatName(f.lock_region));
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::vector<std::string> names = host_clipboard_fuzz_names();
  Clipboard& clipboard = application_host().clipboard();
  clipboard.reset();
  clipboard.open();
  clipboard.set(names[(data[0] / 3) % names.size()], std::vector<uint8_t>(data + 1, data + size));
  clipboard.close();

  CTessaryDoc framework;
  docDocument doc(false, &framework);
  prepare_paste_target(doc, data[0]);
  paste_from_clipboard(doc);
  clipboard.reset();
  return 0;
}
