// Any bytes as one picture layout read straight from the stream: the first byte picks the
// bitmap, metafile, palette, palette representation or embedded-window block. Must end
// without a crash, a hang or an allocation beyond what the bytes hold; what is read back is
// consistent with its checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "sheetcore/picture_serial.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 1) file->Write(data + 1, static_cast<uint32_t>(size - 1), "");
  file->Rewind();
  tsArchive ar(file.get());
  ar.Open(tsArchive::reading);
  try {
    switch (data[0] % 5) {
      case 0: {
        SerialBitmap b;
        b.read(ar, 31100);
        require(b.block.size() >= sizeof(BITMAPINFOHEADER) && b.block.size() < size);
        require(b.make_bitmap() != nullptr);
        break;
      }
      case 1: {
        SerialMetafile m;
        m.read(ar, 31100);
        require(m.bits.size() < size);
        require(m.bits.empty() || is_standard_metafile(m.bits.data(), m.bits.size()));
        break;
      }
      case 2: {
        SerialPalette p;
        p.read(ar, 31100);
        require(p.palette.count() >= 1 && p.palette.count() <= SerialPalette::kMaxColours);
        break;
      }
      case 3: {
        SerialPaletteRep r;
        r.holds_palette = true;
        r.read(ar, 31100);
        require(!r.holds_palette);
        break;
      }
      default: {
        WindowProxyBlock w;
        w.read(ar);
        require(w.locator.place.size() <= SerialLocator::kMaxPlace);
        break;
      }
    }
  } catch (const tsSerialException& e) {
    require(e.code() >= 1 && e.code() <= 13);
  }
  return 0;
}
