// Each paste primitive on any medium bytes: the first byte chooses the primitive, the rest is
// the medium (a storage, a text block, a bitmap block, a metafile picture, a dropped-file list,
// a region set, either RTF form, an embedded object or an area marker's records). Must paste or
// refuse, never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/text_region.h"
#include "sheetcore/tessary_doc.h"

// fontconfig keeps a small block for the life of the process once fonts are listed, and libgsf
// loses a directory entry of some malformed compound files; both leaks are the libraries'.
// glib has no frame pointers, so the suppressions need the slow unwinder.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:gsf_infile_msole_new\n";
}
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace {

void ignore_open(const std::string&, bool, void*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const ClipboardFormats& f = clipboard_formats();
  const std::vector<uint8_t> bytes(data + 1, data + size);
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  const ClipMedium storage{ClipMediumKind::storage, bytes};
  const ClipMedium global{ClipMediumKind::global, bytes};
  switch (data[0] % 16) {
    case 0: paste_text_region_format(doc, single_format_object(f.text_region, storage), shpBox(0, 0, 8, 8, 0, 0)); break;
    case 1: paste_equation_region_format(single_format_object(f.equation_region, storage), doc, 0, 0); break;
    case 2: paste_reference_region_format(single_format_object(f.reference_region, storage), doc, 0, 0); break;
    case 3: paste_collapsed_area_format(single_format_object(f.collapsed_area, storage), doc, 0, 0); break;
    case 4: paste_bitmap_region_format(single_format_object(f.bitmap_region, storage), doc, 0, 0); break;
    case 5: paste_picture_region_format(single_format_object(f.metafile_region, storage), doc, 0, 0); break;
    case 6: paste_text_as_text_region(single_format_object(CF_TEXT, global), doc, 0, 0); break;
    case 7: paste_dib_as_bitmap_region(single_format_object(CF_DIB, global), doc, 0, 0); break;
    case 8: open_dropped_files(single_format_object(CF_HDROP, global), &ignore_open, nullptr); break;
    case 10: paste_metafile_as_picture(single_format_object(CF_METAFILEPICT, {ClipMediumKind::metafile, bytes}), doc, 0, 0); break;
    case 11: paste_regions_format(doc, single_format_object(f.regions, storage), 0, 0); break;
    case 12: paste_rtf_as_text_region(doc, single_format_object(f.rich_text, global), shpBox(0, 0, 8, 8, 0, 0)); break;
    case 13: paste_tsry_rtf_as_text_region(doc, single_format_object(f.own_rtf, storage), shpBox(0, 0, 8, 8, 0, 0)); break;
    case 14: paste_docitem_region_format(single_format_object(f.docitem_region, storage), doc, 0, 0); break;
    case 15: paste_lock_region_format(single_format_object(f.lock_region, storage), doc, 0, 40); break;
    default: {
      if (paste_text_as_text_region(single_format_object(CF_TEXT, global), doc, 0, 0) == 1) {
        auto* text = dynamic_cast<TextRegion*>(doc.first_region());
        if (text != nullptr) paste_text_into_text_region(single_format_object(CF_TEXT, global), *text);
      }
      break;
    }
  }
  return 0;
}
