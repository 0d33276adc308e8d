// The document palette generated from the worksheet's pictures by the octree colour quantiser.
#include <algorithm>
#include <exception>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "octree/octree.h"
#include "platform/class_table.h"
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

}  // namespace

void docDocument::GenerateDefaultDocumentPalette() {
  if (DocHasDefPalette() || DocHasGeneratedPalette()) {
    DocHasDefPalette(false);
    DocHasGeneratedPalette(false);
    auto* picture = dynamic_cast<PictureRegion*>(current_);
    palettes_.forget_generated(picture != nullptr ? picture->get_palette() : nullptr);
  }
  ts::ComPtr<IOCTree> tree;
  if (FAILED(ts::create_object("Orvantis.OCTree", IOCTree::iid, reinterpret_cast<void**>(&tree))) || !tree) return;
  try {
    if (FAILED(tree->Reset()) || FAILED(tree->put_MaxNumColors(kPaletteColors))) return;
    std::vector<docRegion*> regions;
    deep_regions(regions);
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
    generated.mark_no_collapse();
    palettes_.use_generated(generated);
    DocHasDefPalette(true);
    DocHasGeneratedPalette(true);
    document_changed(1);
  } catch (const std::exception&) {
  }
}

void docDocument::ToggleDefaultPalette() {
  auto* picture = dynamic_cast<PictureRegion*>(current_);
  palettes_.ToggleDefaultPalette(picture != nullptr ? picture->get_palette() : nullptr);
  DocHasDefPalette(!DocHasDefPalette());
  UpdateAllViews(HINT_REDRAW);
}
