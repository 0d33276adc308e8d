// The persistent forms of pictures, palettes and embedded windows in worksheet files: a
// packed device-independent bitmap, standard metafile bits, a palette's colour entries and
// an embedded window's place. Each keeps exactly the bytes its file layout stores.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dib/dib_types.h"
#include "display/palettes.h"
#include "locators/locator.h"
#include "sheetcore/archive.h"

class ts_dibitmap;
class ts_metafile;

// Serial errors of the picture layouts.
enum PictureSerialError : int32_t {
  BITMAP_NO_MEMORY = 8,      // no block for a bitmap's bits
  BITMAP_MALFORMED = 9,      // the block is shorter than its header or its sizes do not fit
  BITMAP_CANNOT_LOCK = 10,   // an empty bitmap written
  METAFILE_BAD_SIZE = 11,    // a metafile size that is negative or past the file
  METAFILE_SHORT_BITS = 12,  // the metafile's bits are not the size announced
  METAFILE_MALFORMED = 13,   // no standard metafile header fits the bits
};

// Stored as "ts_dibitmap": width, height, the block size n and the n bytes of the packed
// bitmap (header, colour table, bits).
class SerialBitmap : public tsObject {
  TS_SMALL_RECORD(SerialBitmap)
  SerialBitmap() = default;
  // Takes a copy of the bitmap's block; false for an empty bitmap.
  bool assign(ts_dibitmap& bitmap);
  // The bitmap made from the block (checked again on attach).
  std::unique_ptr<ts_dibitmap> make_bitmap() const;

  uint32_t width = 0, height = 0;
  std::vector<uint8_t> block;
  BITMAPINFOHEADER header{};
  // The colours of the block's colour table (none for bitmaps without one).
  std::vector<PALETTEENTRY> colours;
};
TS_SERIAL_READ_OPERATORS(SerialBitmap)

// Stored as "tsry_metafile": the abstract base of stored metafiles; never created from a file.
class SerialMetafileBase : public tsObject {
  TS_DECLARE_SERIAL(SerialMetafileBase)
 public:
  void read(tsArchive&, uint16_t) override {}
  void write(tsArchive&, uint16_t) const override {}
};

// Stored as "ts_metafile": the mapping mode byte, width, height, the size n and the n bytes
// of a standard metafile (an optional placeable header, then the metafile header).
class SerialMetafile : public SerialMetafileBase {
  TS_SMALL_RECORD(SerialMetafile)
  SerialMetafile() = default;
  // The metafile's bits and sizes; a recording without metafile bits stores none.
  void assign(const ts_metafile& metafile);
  std::unique_ptr<ts_metafile> make_metafile() const;

  uint8_t map_mode = 8;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> bits;
};
TS_SERIAL_READ_OPERATORS(SerialMetafile)

// Whether the bytes start with a standard metafile header (after an optional placeable one)
// whose sizes fit inside them.
bool is_standard_metafile(const uint8_t* bits, size_t size);

// Stored as "palrep": one flag byte, whether a palette was held. It always reads back empty.
class SerialPaletteRep : public tsObject {
  TS_SMALL_RECORD(SerialPaletteRep)
  bool holds_palette = false;
};
TS_SERIAL_READ_OPERATORS(SerialPaletteRep)

// Stored as "ts_pal": a flag byte, the count n and n entries (red, green, blue, flags). A
// count of 0, or one above 256, reads back as the 20 default colours.
class SerialPalette : public tsObject {
  TS_SMALL_RECORD(SerialPalette)
  static constexpr uint16_t kMaxColours = 256;
  static constexpr int kDefaultColours = 20;

  ts_pal palette;
  int32_t flag = 1;
};
TS_SERIAL_READ_OPERATORS(SerialPalette)

// Stored as "SerialLocator": the place as text, the kind code (non-zero: keep the place
// relative to the worksheet; cleared for web places), and while it is set the place relative to
// the archive's own file, from which a reader beside another file makes the place again.
class SerialLocator : public tsObject {
  TS_DECLARE_SERIAL(SerialLocator)
 public:
  static constexpr uint32_t kMaxPlace = 4096;

  SerialLocator() = default;
  SerialLocator(const Locator& where, int32_t kind_code);
  // Takes the place; the kind stays.
  SerialLocator& operator=(const Locator& where);
  // The place as a locator (empty when it holds none).
  Locator locator() const;

  int32_t kind = 0;
  std::string place;

  void read(tsArchive& ar, uint16_t version) override;
  void write(tsArchive& ar, uint16_t version) const override;
};
TS_SERIAL_READ_OPERATORS(SerialLocator)

// An embedded window's stored part: the nesting flag, two more values, the window extent and
// its first locator in reference form.
struct WindowProxyBlock {
  uint32_t nested = 0;
  uint32_t second = 0;
  uint32_t third = 26;
  int32_t extent_x = 0, extent_y = 0;
  SerialLocator locator;

  void read(tsArchive& ar);
  void write(tsArchive& ar) const;
};
