#include "sheetcore/picture_serial.h"

#include <strings.h>

#include <cstring>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "sheetcore/class_catalogue.h"

TS_IMPLEMENT_CATALOGUED_NAMED(SerialBitmap, "ts_dibitmap", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialMetafileBase, "tsry_metafile", tsObject, 0, false);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialMetafile, "ts_metafile", SerialMetafileBase, 0, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialPaletteRep, "palrep", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialPalette, "ts_pal", tsObject, 0, true);
TS_IMPLEMENT_CATALOGUED_NAMED(SerialLocator, "SerialLocator", tsObject, 0, true);

namespace {

constexpr uint32_t kPiece = 64 * 1024;

// Reads n bytes in pieces, so that memory follows the bytes the file really holds; a short
// read is `short_code`.
std::vector<uint8_t> read_bytes(tsArchive& ar, uint32_t n, const char* label, int32_t short_code) {
  std::vector<uint8_t> bytes;
  try {
    while (bytes.size() < n) {
      const uint32_t want = std::min<uint32_t>(kPiece, n - static_cast<uint32_t>(bytes.size()));
      const size_t at = bytes.size();
      bytes.resize(at + want);
      ar.ReadFull(bytes.data() + at, want, label);
    }
  } catch (const std::bad_alloc&) {
    throw tsSerialException(BITMAP_NO_MEMORY);
  } catch (const tsSerialException& e) {
    if (e.code() == tsSerialException::SHORT_READ) throw tsSerialException(short_code);
    throw;
  }
  return bytes;
}

uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t read_u32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// ---- bitmaps

bool SerialBitmap::assign(ts_dibitmap& bitmap) {
  if (!bitmap.IsValid()) return false;
  std::vector<uint8_t> bytes = bitmap.DetachDIB();
  block = bytes;
  bitmap.attach(std::move(bytes));
  width = bitmap.Width();
  height = bitmap.Height();
  std::memcpy(&header, block.data(), sizeof header);
  return true;
}

std::unique_ptr<ts_dibitmap> SerialBitmap::make_bitmap() const {
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->attach(block)) return nullptr;
  if (!colours.empty())
    bitmap->set_palette(std::make_unique<ts_pal>(colours.data(), static_cast<int>(colours.size())));
  return bitmap;
}

void SerialBitmap::read(tsArchive& ar, uint16_t) {
  uint32_t n = 0;
  ar >> width >> height >> n;
  if (n < sizeof(BITMAPINFOHEADER)) throw tsSerialException(BITMAP_MALFORMED);
  std::vector<uint8_t> bytes = read_bytes(ar, n, "ts_dibitmap", tsSerialException::SHORT_READ);
  // The header, colour table and rows must fit inside the block.
  ts_dibitmap check;
  if (!check.attach(bytes)) throw tsSerialException(BITMAP_MALFORMED);
  std::memcpy(&header, bytes.data(), sizeof header);
  const uint32_t entries = ts_dibitmap::color_table_entries(header);
  colours.clear();
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* q = bytes.data() + sizeof header + 4 * i;
    colours.push_back({q[2], q[1], q[0], 0});
  }
  block = std::move(bytes);
}

void SerialBitmap::write(tsArchive& ar, uint16_t) const {
  if (block.empty()) throw tsSerialException(BITMAP_CANNOT_LOCK);
  ar << width << height << static_cast<uint32_t>(block.size());
  ar.Write(block.data(), static_cast<uint32_t>(block.size()), "ts_dibitmap");
}

// ---- metafiles

bool is_standard_metafile(const uint8_t* bits, size_t size) {
  constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
  constexpr size_t kPlaceableSize = 22, kHeaderSize = 18;
  if (bits == nullptr) return false;
  size_t at = 0;
  if (size >= 4 && read_u32(bits) == kPlaceableKey) at = kPlaceableSize;
  if (size < at + kHeaderSize) return false;
  const uint8_t* h = bits + at;
  const uint16_t type = read_u16(h), header_words = read_u16(h + 2), version = read_u16(h + 4);
  const uint64_t total_bytes = uint64_t{read_u32(h + 6)} * 2;
  return (type == 1 || type == 2) && header_words == 9 && (version == 0x100 || version == 0x300) &&
         total_bytes >= kHeaderSize && total_bytes <= size - at;
}

void SerialMetafile::assign(const ts_metafile& metafile) {
  map_mode = static_cast<uint8_t>(metafile.map_mode());
  width = metafile.width();
  height = metafile.height();
  bits = metafile.kind() == ts_metafile::Kind::wmf ? metafile.bits() : std::vector<uint8_t>{};
}

std::unique_ptr<ts_metafile> SerialMetafile::make_metafile() const {
  std::unique_ptr<ts_metafile> m = bits.empty() ? std::make_unique<ts_metafile>()
                                                : ts_metafile::from_wmf_bits(bits, map_mode);
  if (m != nullptr) {
    m->set_width(width);
    m->set_height(height);
  }
  return m;
}

void SerialMetafile::read(tsArchive& ar, uint16_t) {
  int32_t n = 0;
  ar >> map_mode >> width >> height >> n;
  if (n < 0) throw tsSerialException(METAFILE_BAD_SIZE);
  std::vector<uint8_t> read = read_bytes(ar, static_cast<uint32_t>(n), "ts_metafile", METAFILE_BAD_SIZE);
  if (n > 0 && !is_standard_metafile(read.data(), read.size()))
    throw tsSerialException(METAFILE_MALFORMED);
  bits = std::move(read);
}

void SerialMetafile::write(tsArchive& ar, uint16_t) const {
  if (bits.size() > static_cast<size_t>(INT32_MAX)) throw tsSerialException(METAFILE_SHORT_BITS);
  ar << map_mode << width << height << static_cast<int32_t>(bits.size());
  ar.Write(bits.data(), static_cast<uint32_t>(bits.size()), "ts_metafile");
}

// ---- palettes

void SerialPaletteRep::read(tsArchive& ar, uint16_t) {
  int stored = 0;
  ar.Read_Bits(stored);
  holds_palette = false;
}

void SerialPaletteRep::write(tsArchive& ar, uint16_t) const { ar.Write_Bits(holds_palette ? 1 : 0); }

void SerialPalette::read(tsArchive& ar, uint16_t) {
  int stored_flag = 0;
  uint16_t n = 0;
  ar.Read_Bits(stored_flag);
  ar >> n;
  flag = stored_flag;
  if (n != 0 && n <= kMaxColours) {
    std::vector<PALETTEENTRY> entries(n);
    ar.ReadFull(entries.data(), static_cast<uint32_t>(n * sizeof(PALETTEENTRY)), "ts_pal");
    palette = ts_pal(entries.data(), n);
    return;
  }
  if (n != 0) ar.Skip(static_cast<uint32_t>(n) * sizeof(PALETTEENTRY));
  palette = ts_pal(STATIC_COLORS, kDefaultColours);
}

void SerialPalette::write(tsArchive& ar, uint16_t) const {
  ar.Write_Bits(flag);
  const std::vector<PALETTEENTRY>& entries = palette.entries();
  const auto n = static_cast<uint16_t>(
      std::min<size_t>({static_cast<size_t>(palette.count()), entries.size(), size_t{kMaxColours}}));
  ar << n;
  ar.Write(entries.data(), static_cast<uint32_t>(n * sizeof(PALETTEENTRY)), "ts_pal");
}

// ---- locators and windows

SerialLocator::SerialLocator(const Locator& where, int32_t kind_code) : kind(kind_code) {
  *this = where;
}

SerialLocator& SerialLocator::operator=(const Locator& where) {
  std::string text;
  place = !where.empty() && where.Write(text) != 0 ? text : std::string();
  return *this;
}

Locator SerialLocator::locator() const { return place.empty() ? Locator() : Locator(place); }

namespace {

std::string read_place(tsArchive& ar) {
  std::string text = ar.Read_NZString();
  if (text.size() > SerialLocator::kMaxPlace) throw tsSerialException(tsSerialException::SHORT_READ);
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

void write_place(tsArchive& ar, const std::string& place) {
  ar.Write_NZString(place.c_str(), static_cast<uint32_t>(std::min<size_t>(place.size(), SerialLocator::kMaxPlace)));
}

// Whether the text names a place on the web (either scheme, any case).
bool web_place(const std::string& text) {
  for (const char* scheme : {"http:", "https:"}) {
    const size_t n = std::strlen(scheme);
    if (text.size() >= n && strncasecmp(text.c_str(), scheme, n) == 0) return true;
  }
  return false;
}

}  // namespace

// The place's text, the keep-relative word (the kind), then, while the word is set, the place
// relative to the archive's own file when one can be made.
void SerialLocator::read(tsArchive& ar, uint16_t) {
  const std::string text = read_place(ar);
  uint32_t keep = 0;
  ar >> keep;
  if (web_place(text)) keep = 0;
  int has_relative = 0;
  ar.Read_Bits(has_relative);
  place = text;
  kind = static_cast<int32_t>(keep);
  if (has_relative == 0) return;
  const std::string relative = read_place(ar);
  const Locator* base = ar.getBaseLocator();
  Locator absolute;
  std::string absolute_text;
  if (base != nullptr && !base->empty() && base->CreateAbs(absolute, Locator(relative)) != 0 &&
      absolute.Write(absolute_text) != 0)
    place = absolute_text;
}

void SerialLocator::write(tsArchive& ar, uint16_t) const {
  write_place(ar, place);
  ar << static_cast<uint32_t>(kind);
  std::string relative;
  if (kind != 0 && !place.empty()) {
    const Locator where(place);
    const Locator* base = ar.getBaseLocator();
    Locator made;
    if (!where.IsRemote() && base != nullptr && !base->empty() && base->CreateRel(made, where) != 0)
      made.Write(relative);
  }
  ar.Write_Bits(!relative.empty());
  if (!relative.empty()) write_place(ar, relative);
}

void WindowProxyBlock::read(tsArchive& ar) {
  ar >> nested >> second >> third >> extent_x >> extent_y;
  ar >> locator;
}

void WindowProxyBlock::write(tsArchive& ar) const {
  ar << nested << second << third << extent_x << extent_y;
  ar << static_cast<const tsObject&>(locator);
}
