#include "desktop/picture_clipboard_service.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <atomic>

#include "sheetcore/site_services.h"
#include "platform/com_object.h"

namespace desk {
namespace picture_clipboard_detail {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kCoreHeaderSize = 12;
// Larger sides are not made into blocks.
constexpr int kLargestSide = 1 << 15;

uint32_t block_u32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t block_u16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
void put_u32(std::vector<uint8_t>& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void put_u16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// Bytes between the block's start and its pixels: the header and the colour table (with the
// three masks of bit-field pictures of the 40-byte header); 0 when the header is not whole.
size_t bitmap_block_pixel_offset(const std::vector<uint8_t>& block) {
  if (block.size() < 4) return 0;
  const uint32_t header = block_u32(block, 0);
  if (header == kCoreHeaderSize) {
    if (block.size() < kCoreHeaderSize) return 0;
    const uint16_t bits = block_u16(block, 10);
    return kCoreHeaderSize + (bits <= 8 ? (size_t{1} << bits) * 3 : 0);
  }
  if (header < kInfoHeaderSize || header > block.size()) return 0;
  const uint16_t bits = block_u16(block, 14);
  const uint32_t compression = block_u32(block, 16);
  const uint32_t used = block_u32(block, 32);
  if (used > 256) return 0;
  size_t table = used != 0 ? used : (bits <= 8 ? size_t{1} << bits : 0);
  size_t offset = header + table * 4;
  if (header == kInfoHeaderSize && compression == 3) offset += 12;
  return offset;
}

class PictureClipboard final : public ts::ComObject<PictureClipboard, IPictureClipboard> {
 public:
  HRESULT SetBitmap(const uint8_t* block, uint32_t size) override {
    if (block == nullptr) return E_POINTER;
    const QImage image = image_of_bitmap_block(std::vector<uint8_t>(block, block + size));
    if (image.isNull()) return E_INVALIDARG;
    QGuiApplication::clipboard()->setImage(image);
    return S_OK;
  }
  HRESULT GetBitmap(std::vector<uint8_t>* block) override {
    if (block == nullptr) return E_POINTER;
    block->clear();
    if (HasBitmap() != S_OK) return S_FALSE;
    *block = bitmap_block_of_image(QGuiApplication::clipboard()->image());
    return block->empty() ? S_FALSE : S_OK;
  }
  HRESULT HasBitmap() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage() ? S_OK : S_FALSE;
  }

};

}  // namespace picture_clipboard_detail

QImage image_of_bitmap_block(const std::vector<uint8_t>& block) {
  const size_t pixels = picture_clipboard_detail::bitmap_block_pixel_offset(block);
  if (pixels == 0 || pixels > block.size() || block.size() > 0x7FFFFFFFu - picture_clipboard_detail::kFileHeaderSize) return {};
  // A block is a BMP file without its file header.
  std::vector<uint8_t> file;
  file.reserve(picture_clipboard_detail::kFileHeaderSize + block.size());
  file.push_back('B');
  file.push_back('M');
  picture_clipboard_detail::put_u32(file, static_cast<uint32_t>(picture_clipboard_detail::kFileHeaderSize + block.size()));
  picture_clipboard_detail::put_u32(file, 0);
  picture_clipboard_detail::put_u32(file, static_cast<uint32_t>(picture_clipboard_detail::kFileHeaderSize + pixels));
  file.insert(file.end(), block.begin(), block.end());
  QImage image;
  image.loadFromData(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())),
                     "BMP");
  return image;
}

std::vector<uint8_t> bitmap_block_of_image(const QImage& image) {
  if (image.isNull() || image.width() > picture_clipboard_detail::kLargestSide || image.height() > picture_clipboard_detail::kLargestSide) return {};
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  const int w = rgb.width(), h = rgb.height();
  const size_t stride = ((static_cast<size_t>(w) * 24 + 31) / 32) * 4;
  std::vector<uint8_t> block;
  block.reserve(picture_clipboard_detail::kInfoHeaderSize + stride * static_cast<size_t>(h));
  picture_clipboard_detail::put_u32(block, picture_clipboard_detail::kInfoHeaderSize);
  picture_clipboard_detail::put_u32(block, static_cast<uint32_t>(w));
  picture_clipboard_detail::put_u32(block, static_cast<uint32_t>(h));
  picture_clipboard_detail::put_u16(block, 1);   // planes
  picture_clipboard_detail::put_u16(block, 24);  // bits
  picture_clipboard_detail::put_u32(block, 0);   // uncompressed
  picture_clipboard_detail::put_u32(block, static_cast<uint32_t>(stride * static_cast<size_t>(h)));
  picture_clipboard_detail::put_u32(block, 3780);  // 96 dots per inch
  picture_clipboard_detail::put_u32(block, 3780);
  picture_clipboard_detail::put_u32(block, 0);
  picture_clipboard_detail::put_u32(block, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uchar* line = rgb.constScanLine(y);
    for (int x = 0; x < w; ++x) {
      block.push_back(line[3 * x + 2]);
      block.push_back(line[3 * x + 1]);
      block.push_back(line[3 * x]);
    }
    block.resize(block.size() + (stride - static_cast<size_t>(w) * 3), 0);
  }
  return block;
}

ts::ComPtr<IPictureClipboard> make_picture_clipboard() { return ts::ComPtr<IPictureClipboard>(new picture_clipboard_detail::PictureClipboard); }

void install_picture_clipboard(SiteServices& site) { site.offer(IPictureClipboard::iid, make_picture_clipboard().Get()); }

void remove_picture_clipboard(SiteServices& site) { site.offer(IPictureClipboard::iid, nullptr); }

}  // namespace desk
