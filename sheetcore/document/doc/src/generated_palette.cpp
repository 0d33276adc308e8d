#include "sheetcore/generated_palette.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "octree/octree.h"
#include "platform/class_table.h"
#include "app/tsry_app.h"
#include "platform/message_texts.h"
#include "platform/task_memory.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/picture_regions.h"

namespace {

// Entries left for the static colours of the display.
constexpr int16_t kPaletteColors = 236;

// A bitmap region's colours into the quantiser; false when it refused them.
bool quantize(IOCTree& tree, ts_dibitmap& dib) {
  if (dib.LockBitmap() == nullptr) return true;
  const MYBITMAP bitmap{dib.header(), reinterpret_cast<const RGBQUAD*>(dib.get_color_table_pointer()),
                        dib.get_bitmap_bits()};
  const HRESULT hr = bitmap.bits != nullptr ? tree.QuantizeBitmap(&bitmap) : S_OK;
  dib.UnlockBitmap();
  return SUCCEEDED(hr);
}

// The palette a region of the document shows in: a picture's own, else none.
const ts_pal* region_palette(docDocument& doc) {
  auto* picture = dynamic_cast<PictureRegion*>(doc.current_region());
  return picture != nullptr ? picture->get_palette() : nullptr;
}

}  // namespace

void generate_document_palette(docDocument& doc) {
  if (doc.DocHasDefPalette() || doc.DocHasGeneratedPalette()) {
    doc.DocHasDefPalette(false);
    doc.DocHasGeneratedPalette(false);
    // The generated palette is forgotten: the palettes start again as a new document's.
    doc.palettes() = document_palettes([&doc](int hint) { doc.UpdateAllViews(hint); });
    doc.palettes().initialize_current_palette(TsryApp::Instance().is_paletted_display() != 0);
    if (const ts_pal* own = region_palette(doc))
      doc.palettes().set_palette(own);
    else
      doc.palettes().reset_palette();
  }
  ts::ComPtr<IOCTree> tree;
  if (FAILED(ts::create_object("Orvantis.OCTree", IOCTree::iid, reinterpret_cast<void**>(&tree))) || !tree) return;
  try {
    if (FAILED(tree->Reset()) || FAILED(tree->put_MaxNumColors(kPaletteColors))) return;
    std::vector<docRegion*> regions;
    doc.deep_regions(regions);
    for (docRegion* r : regions) {
      auto* bitmap = dynamic_cast<BitmapRegion*>(r);
      if (bitmap == nullptr || bitmap->GetDIB() == nullptr || !bitmap->GetDIB()->IsValid()) continue;
      if (!quantize(*tree, *bitmap->GetDIB())) break;
    }
    int16_t colors = 0;
    if (FAILED(tree->get_NumColors(&colors)) || colors < 1) {
      show_warning(Msg("NoBitmapsInDoc"));
      return;
    }
    MYLOGPALETTE* table = nullptr;
    if (FAILED(tree->get_ColorPalette(&table)) || table == nullptr) return;
    const int count = std::min<int>(table->palNumEntries, colors);
    ts_pal generated(table->palPalEntry, count);
    CoTaskMemFree(table);
    generated.frame_with_system_colors();
    // Kept as the document's generated palette (saved with it) and put in force.
    const std::vector<std::string> records = generated.write_colors();
    if (doc.palettes().ReadGeneratedPalette(static_cast<int>(records.size()), records) == 0) return;
    doc.palettes().LimboPaletteFromGeneratedPalette();
    doc.DocHasDefPalette(true);
    doc.DocHasGeneratedPalette(true);
    doc.document_changed(1);
  } catch (const std::exception&) {
  }
}

void toggle_default_palette(docDocument& doc) {
  doc.palettes().ToggleDefaultPalette(region_palette(doc));
  doc.DocHasDefPalette(!doc.DocHasDefPalette());
  doc.UpdateAllViews(HINT_REDRAW);
}
