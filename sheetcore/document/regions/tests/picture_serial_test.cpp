#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/encrypting_file.h"
#include "sheetcore/picture_serial.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(ItsFile& f) {
  f.Rewind();
  Bytes out(f.Length());
  if (!out.empty()) f.Read(out.data(), static_cast<uint32_t>(out.size()), "test");
  return out;
}

std::unique_ptr<ItsFile> serial_file_with(const Bytes& bytes) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  if (!bytes.empty()) f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
  f->Rewind();
  return f;
}

// A whole archive holding the objects in pointer form.
Bytes archive_of(const std::vector<const tsObject*>& objects, uint16_t generation = 31100) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(generation);
  for (const tsObject* o : objects) ar << o;
  return bytes_of(*f);
}

template <class T>
std::unique_ptr<T> read_one(const Bytes& bytes) {
  std::unique_ptr<ItsFile> f(serial_file_with(bytes));
  tsArchive ar(f.get());
  EXPECT_TRUE(ar.Read_Header());
  T* object = nullptr;
  ar >> object;
  return std::unique_ptr<T>(object);
}

// A layout read straight from its bytes; answers the exception code (0: none) and where the
// reading stopped.
struct LayoutRead {
  int32_t code;
  int32_t position;
};
LayoutRead read_layout(tsObject& object, const Bytes& bytes) {
  std::unique_ptr<ItsFile> f(serial_file_with(bytes));
  tsArchive ar(f.get());
  ar.Open(tsArchive::reading);
  try {
    object.read(ar, 31100);
  } catch (const tsSerialException& e) {
    return {e.code(), f->Seek(0, ItsFile::current)};
  }
  return {0, f->Seek(0, ItsFile::current)};
}

struct ByteWriter {
  Bytes bytes;
  template <class T>
  ByteWriter& put(T v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
    return *this;
  }
  ByteWriter& put(const Bytes& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
};

Bytes header_block(int32_t width, int32_t height, uint16_t bits, uint32_t colours_used,
                   size_t extra) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biClrUsed = colours_used;
  Bytes b(sizeof h + extra, 0);
  std::memcpy(b.data(), &h, sizeof h);
  return b;
}

// A standard metafile: the 18-byte header and the end record, with an optional placeable
// header in front.
Bytes small_metafile(bool placeable) {
  ByteWriter w;
  if (placeable) w.put(uint32_t{0x9AC6CDD7}).put(Bytes(18, 0));
  w.put(uint16_t{1}).put(uint16_t{9}).put(uint16_t{0x300}).put(uint32_t{12});
  w.put(uint16_t{0}).put(uint32_t{3}).put(uint16_t{0});
  w.put(uint32_t{3}).put(uint16_t{0});  // the end record
  return w.bytes;
}

}  // namespace

TEST(PictureSerial, BitmapsRoundTripWithTheirColourTable) {
  ts_dibitmap colour;
  ASSERT_TRUE(colour.create24(3, 2));
  colour.LockBitmap();
  colour.SetPixel(0, 0, 0x0000FF);
  colour.SetPixel(2, 1, 0x123456);
  colour.UnlockBitmap();
  SerialBitmap a;
  ASSERT_TRUE(a.assign(colour));
  EXPECT_TRUE(colour.IsValid()) << "the bitmap keeps its block";

  SerialBitmap indexed;
  indexed.block = header_block(2, 2, 8, 2, 8 + 8);
  indexed.block[40] = 10, indexed.block[41] = 20, indexed.block[42] = 30;  // blue, green, red
  indexed.width = indexed.height = 2;

  for (uint16_t generation : {30600, 31005, 31100}) {
    const auto copy = read_one<SerialBitmap>(archive_of({&a}, generation));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->block, a.block);
    EXPECT_EQ(copy->width, 3u);
    const auto bitmap = copy->make_bitmap();
    ASSERT_NE(bitmap, nullptr);
    bitmap->LockBitmap();
    EXPECT_EQ(bitmap->GetPixelRGBQ(0, 0), 0x0000FFu);
    EXPECT_EQ(bitmap->GetPixelRGBQ(2, 1), 0x123456u);
    bitmap->UnlockBitmap();
  }
  const auto copy = read_one<SerialBitmap>(archive_of({&indexed}));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->colours.size(), 2u);
  EXPECT_EQ(copy->colours[0].peRed, 30);
  EXPECT_EQ(copy->colours[0].peBlue, 10);
}

TEST(PictureSerial, ABitmapReferredToTwiceIsStoredOnce) {
  ts_dibitmap b;
  ASSERT_TRUE(b.create24(16, 16));
  SerialBitmap s;
  ASSERT_TRUE(s.assign(b));
  const Bytes once = archive_of({&s});
  const Bytes twice = archive_of({&s, &s});
  EXPECT_LT(twice.size() - once.size(), 8u);

  std::unique_ptr<ItsFile> f(serial_file_with(twice));
  tsArchive ar(f.get());
  ASSERT_TRUE(ar.Read_Header());
  SerialBitmap *first = nullptr, *second = nullptr;
  ar >> first >> second;
  std::unique_ptr<SerialBitmap> owned(first);
  EXPECT_EQ(first, second);
}

TEST(PictureSerial, MalformedBitmapBlocksEndTheRead) {
  struct Case {
    const char* what;
    Bytes block;
    uint32_t stored_size;  // the n field
    int32_t code;
    bool stops_after_size;  // nothing read past the size field
  };
  const Bytes fits = header_block(2, 2, 24, 0, 16);
  const Case cases[] = {
      {"empty block", {}, 0, 9, true},
      {"39 bytes", Bytes(39, 0), 39, 9, true},
      {"rows past the block", header_block(100, 100, 24, 0, 16), 56, 9, false},
      {"colour table past the block", header_block(1, 1, 8, 200, 8), 48, 9, false},
      {"a header of another size", Bytes(60, 0), 60, 9, false},
      {"size past the file", fits, 1000, 6, false},
      {"size far past the file", fits, 0xFFFFFFF0u, 6, false},
      {"fits", fits, static_cast<uint32_t>(fits.size()), 0, false},
  };
  for (const Case& c : cases) {
    ByteWriter w;
    w.put(uint32_t{2}).put(uint32_t{2}).put(c.stored_size).put(c.block);
    SerialBitmap s;
    const LayoutRead r = read_layout(s, w.bytes);
    EXPECT_EQ(r.code, c.code) << c.what;
    if (c.stops_after_size) {
      EXPECT_EQ(r.position, 12) << c.what;
    }
    if (c.code != 0) {
      EXPECT_TRUE(s.block.empty()) << c.what;
    }
  }
}

TEST(PictureSerial, MetafilesKeepTheirBitsAndRefuseBadSizes) {
  for (bool placeable : {false, true}) {
    SerialMetafile m;
    m.bits = small_metafile(placeable);
    m.width = 2540;
    m.height = -1270;
    const auto copy = read_one<SerialMetafile>(archive_of({&m}));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bits, m.bits);
    EXPECT_EQ(copy->height, -1270);
    EXPECT_EQ(copy->map_mode, 8);
    const auto made = copy->make_metafile();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->bits(), m.bits);
  }

  struct Case {
    const char* what;
    int32_t stored_size;
    Bytes bits;
    int32_t code;
  };
  Bytes truncated_header = small_metafile(false);
  truncated_header[6] = 200;  // a total size past the bits
  const Case cases[] = {
      {"negative size", -5, Bytes(8, 0), 11},
      {"size past the file", 100, small_metafile(false), 11},
      {"largest size", INT32_MAX, {}, 11},
      {"not a metafile", 24, Bytes(24, 0x41), 13},
      {"total size past the bits", 24, truncated_header, 13},
      {"no bits", 0, {}, 0},
      {"standard", 24, small_metafile(false), 0},
  };
  for (const Case& c : cases) {
    ByteWriter w;
    w.put(uint8_t{8}).put(int32_t{10}).put(int32_t{10}).put(c.stored_size).put(c.bits);
    SerialMetafile m;
    EXPECT_EQ(read_layout(m, w.bytes).code, c.code) << c.what;
  }
}

TEST(PictureSerial, PalettesReadTheirEntriesOrFallBackToTheDefault) {
  const PALETTEENTRY three[] = {{1, 2, 3, 0}, {4, 5, 6, 4}, {255, 0, 128, 0}};
  SerialPalette p;
  p.palette = ts_pal(three, 3);
  const auto copy = read_one<SerialPalette>(archive_of({&p}));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->palette.count(), 3);
  EXPECT_TRUE(copy->palette.same_colors(p.palette));

  struct Case {
    const char* what;
    uint16_t count;
    size_t stored_entries;
    int expected_count;
  };
  const Case cases[] = {
      {"no colours", 0, 0, 20},
      {"256 colours", 256, 256, 256},
      {"count above 256, entries skipped", 300, 300, 20},
      {"count 65535, entries skipped", 65535, 65535, 20},
  };
  for (const Case& c : cases) {
    ByteWriter w;
    w.put(uint8_t{1}).put(c.count).put(Bytes(c.stored_entries * 4, 7)).put(uint32_t{0xCAFE});
    std::unique_ptr<ItsFile> f(serial_file_with(w.bytes));
    tsArchive ar(f.get());
    ar.Open(tsArchive::reading);
    SerialPalette read;
    read.read(ar, 31100);
    EXPECT_EQ(read.palette.count(), c.expected_count) << c.what;
    uint32_t after = 0;
    ar >> after;
    EXPECT_EQ(after, 0xCAFEu) << c.what << ": the next value follows the entries";
  }

  ByteWriter truncated;
  truncated.put(uint8_t{1}).put(uint16_t{5}).put(Bytes(8, 0));
  SerialPalette short_one;
  EXPECT_EQ(read_layout(short_one, truncated.bytes).code, 6);
}

TEST(PictureSerial, APaletteRepresentationAlwaysReadsBackEmpty) {
  SerialPaletteRep rep;
  rep.holds_palette = true;
  const auto copy = read_one<SerialPaletteRep>(archive_of({&rep}));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->holds_palette);
}

TEST(PictureSerial, WindowBlocksRoundTripAndFailOnShortData) {
  WindowProxyBlock w;
  w.nested = 1;
  w.second = 7;
  w.extent_x = 320;
  w.extent_y = -200;
  w.locator = SerialLocator(Locator(std::string("sub/other.tsw")), 3);

  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  {
    tsArchive ar(f.get());
    ar.Write_Header(31100);
    ar.Open(tsArchive::writing);
    w.write(ar);
  }
  const Bytes bytes = bytes_of(*f);
  std::string expected_text;
  {
    std::unique_ptr<ItsFile> in(serial_file_with(bytes));
    tsArchive ar(in.get());
    ASSERT_TRUE(ar.Read_Header());
    WindowProxyBlock copy;
    copy.read(ar);
    EXPECT_EQ(copy.nested, 1u);
    EXPECT_EQ(copy.second, 7u);
    EXPECT_EQ(copy.third, 26u);
    EXPECT_EQ(copy.extent_y, -200);
    EXPECT_EQ(copy.locator.kind, 3);
    std::string text;
    copy.locator.locator().Write(text);
    w.locator.locator().Write(expected_text);
    EXPECT_EQ(text, expected_text);
    EXPECT_FALSE(text.empty());
  }
  for (size_t cut : {bytes.size() - 1, bytes.size() - 6, bytes.size() - 20}) {
    std::unique_ptr<ItsFile> in(serial_file_with(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut))));
    tsArchive ar(in.get());
    ASSERT_TRUE(ar.Read_Header());
    WindowProxyBlock copy;
    EXPECT_THROW(copy.read(ar), tsSerialException) << cut;
  }
}

TEST(PictureSerial, EveryGenerationTheWriterOffersReadsBackTheSameObjects) {
  ts_dibitmap b;
  ASSERT_TRUE(b.create24(5, 3));
  SerialBitmap bitmap;
  ASSERT_TRUE(bitmap.assign(b));
  SerialMetafile metafile;
  metafile.bits = small_metafile(true);
  metafile.width = 100;
  const PALETTEENTRY two[] = {{9, 8, 7, 0}, {1, 1, 1, 0}};
  SerialPalette palette;
  palette.palette = ts_pal(two, 2);
  SerialLocator locator(Locator(std::string("data/in.csv")), 2);

  for (uint16_t generation : kWriterGenerations) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    ItsArchiveFile* target = wrap_encrypting_writer(file.get(), generation);
    {
      tsArchive ar(target);
      ar.Write_Header(generation);
      ar << static_cast<const tsObject*>(&bitmap) << static_cast<const tsObject*>(&metafile)
         << static_cast<const tsObject*>(&palette) << static_cast<const tsObject*>(&bitmap);
      ar << static_cast<const tsObject&>(locator);
    }
    if (target != file.get()) {
      static_cast<tsEncryptingFile*>(target)->Finish();
      delete target;
    }
    EXPECT_EQ(target != file.get(), generation >= 31005) << generation;

    file->Rewind();
    ItsArchiveFile* source = wrap_encrypting_reader(file.get());
    std::unique_ptr<ItsArchiveFile> owned(source != file.get() ? source : nullptr);
    tsArchive ar(source);
    ASSERT_TRUE(ar.Read_Header()) << generation;
    EXPECT_EQ(ar.GetVersion(), generation);
    SerialBitmap *b1 = nullptr, *b2 = nullptr;
    SerialMetafile* m = nullptr;
    SerialPalette* p = nullptr;
    SerialLocator l;
    ar >> b1 >> m >> p >> b2 >> l;
    std::unique_ptr<SerialBitmap> own_b(b1);
    std::unique_ptr<SerialMetafile> own_m(m);
    std::unique_ptr<SerialPalette> own_p(p);
    ASSERT_TRUE(b1 && m && p) << generation;
    EXPECT_EQ(b1->block, bitmap.block) << generation;
    EXPECT_EQ(b2, b1) << generation;
    EXPECT_EQ(m->bits, metafile.bits) << generation;
    EXPECT_EQ(m->width, 100) << generation;
    EXPECT_TRUE(p->palette.same_colors(palette.palette)) << generation;
    EXPECT_EQ(l.kind, 2) << generation;
    EXPECT_EQ(l.place, locator.place) << generation;
  }
}
