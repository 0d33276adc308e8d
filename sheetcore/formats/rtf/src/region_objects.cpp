#include "rtf/region_objects.h"

#include <iterator>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document_picture.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region.h"

namespace {

constexpr uint16_t kNewestGeneration = kWriterGenerations[std::size(kWriterGenerations) - 1];

// Little-endian words of a metafile.
class Words {
 public:
  void u16(uint32_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  std::vector<uint8_t> bytes;
};

constexpr uint16_t kSetMapMode = 0x0103;
constexpr uint16_t kSetWindowOrg = 0x020B;
constexpr uint16_t kSetWindowExt = 0x020C;
constexpr uint16_t kStretchDib = 0x0F43;
constexpr uint32_t kSourceCopy = 0x00CC0020;
constexpr uint16_t kAnisotropic = 8;

bool fits16(int32_t v) { return v > 0 && v <= 0x7FFF; }

}  // namespace

std::vector<uint8_t> archive_region_bytes(const docRegion& region, docDocument* document) {
  try {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    {
      tsArchive ar(file.get(), document);
      ar.Write_Header(kNewestGeneration);
      ar << static_cast<const tsObject*>(&region);
    }
    std::vector<uint8_t> bytes(file->Length());
    file->Seek(0, 0);
    bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "region"));
    return bytes;
  } catch (...) {  // a region that cannot be written travels without its data
    return {};
  }
}

docRegion* region_from_archive_bytes(const std::vector<uint8_t>& bytes, docDocument* document,
                                     const tsRuntimeClass* expected) {
  if (bytes.empty() || expected == nullptr) return nullptr;
  try {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "region");
    file->Seek(0, 0);
    tsArchive ar(file.get(), document);
    if (!ar.Read_Header()) return nullptr;
    ar.Open(tsArchive::reading);
    std::unique_ptr<tsObject> object(ar.ReadObject(expected));
    auto* region = dynamic_cast<docRegion*>(object.get());
    if (region == nullptr) return nullptr;
    object.release();
    return region;
  } catch (...) {  // damaged data: no region
    return nullptr;
  }
}

std::vector<uint8_t> bitmap_metafile_bits(const std::vector<uint8_t>& dib, int32_t dib_width, int32_t dib_height,
                                          int32_t width, int32_t height) {
  if (dib.empty() || !fits16(dib_width) || !fits16(dib_height) || !fits16(width) || !fits16(height)) return {};
  const size_t dib_words = (dib.size() + 1) / 2;
  const uint32_t stretch_words = static_cast<uint32_t>(3 + 2 + 1 + 8 + dib_words);
  Words records;
  records.u32(4);
  records.u16(kSetMapMode);
  records.u16(kAnisotropic);
  records.u32(5);
  records.u16(kSetWindowOrg);
  records.u16(0);
  records.u16(0);
  records.u32(5);
  records.u16(kSetWindowExt);
  records.u16(static_cast<uint32_t>(height));
  records.u16(static_cast<uint32_t>(width));
  records.u32(stretch_words);
  records.u16(kStretchDib);
  records.u32(kSourceCopy);
  records.u16(0);  // the colour table holds colours
  for (const int32_t v : {dib_height, dib_width, 0, 0, height, width, 0, 0}) records.u16(static_cast<uint32_t>(v));
  records.bytes.insert(records.bytes.end(), dib.begin(), dib.end());
  if (dib.size() % 2 != 0) records.bytes.push_back(0);
  records.u32(3);  // the end record
  records.u16(0);

  Words header;
  header.u16(1);  // in memory
  header.u16(9);  // header words
  header.u16(0x0300);
  header.u32(static_cast<uint32_t>(9 + records.bytes.size() / 2));
  header.u16(0);  // objects
  header.u32(stretch_words);
  header.u16(0);
  header.bytes.insert(header.bytes.end(), records.bytes.begin(), records.bytes.end());
  return header.bytes;
}

std::unique_ptr<ts_metafile> region_metafile(docRegion& region) {
  const std::unique_ptr<BitmapRegion> picture = MakePictureRegionFromRegion(&region);
  if (picture == nullptr || picture->GetDIB() == nullptr) return nullptr;
  const ts_dibitmap& dib = *picture->GetDIB();
  const shpBox box = region.getBox();
  std::vector<uint8_t> bits = bitmap_metafile_bits(dib.block(), static_cast<int32_t>(dib.Width()),
                                                   static_cast<int32_t>(dib.Height()), box.width(), box.height());
  if (bits.empty()) return nullptr;
  std::unique_ptr<ts_metafile> metafile = ts_metafile::from_wmf_bits(std::move(bits), kAnisotropic);
  metafile->set_width(box.width());
  metafile->set_height(box.height());
  return metafile;
}
