#include "plot3d/annotations.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "plot3d/scene_render.h"

namespace plot3d {
namespace annotation_codec {

constexpr std::array<const char*, 7> kRegisteredNames = {"Tree Node", "Equation Region", "Text Region",
                                                         "Rich Text Format", "Regions", "Object Descriptor",
                                                         "Embed Source"};
constexpr std::array<const char*, 3> kRegionFormats = {"Equation Region", "Text Region", "Regions"};
constexpr uint16_t kFirstRegistered = 0xC000;
constexpr int32_t kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 26;
constexpr size_t kMetafileHeader = 12;
constexpr size_t kDescriptorSize = 52;
// The screen's pixels per inch and HIMETRIC units per inch.
constexpr int32_t kPixelsPerInch = 96, kHimetricPerInch = 2540;

int32_t get32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void put32(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_block(std::vector<uint8_t>& out, const std::vector<uint8_t>& block) {
  put32(out, static_cast<int32_t>(block.size()));
  out.insert(out.end(), block.begin(), block.end());
}

int32_t himetric_to_pixels(int32_t v) {
  return annotation_mul_div(std::abs(std::clamp(v, -0x7FFFFFFF, 0x7FFFFFFF)), kPixelsPerInch, kHimetricPerInch);
}
int32_t pixels_to_himetric(int32_t v) { return annotation_mul_div(v, kHimetricPerInch, kPixelsPerInch); }

const std::vector<uint8_t>* find(const AnnotationData& data, const char* name) {
  const auto it = data.find(name);
  return it == data.end() ? nullptr : &it->second;
}

// Reads blocks and numbers from saved bytes, every length checked against what is left.
class SavedReader {
 public:
  SavedReader(const uint8_t* data, size_t size) : p_(data), left_(data == nullptr ? 0 : size) {}
  bool u16(uint16_t& v) {
    if (left_ < 2) return false;
    v = get16(p_);
    skip(2);
    return true;
  }
  bool i32(int32_t& v) {
    if (left_ < 4) return false;
    v = get32(p_);
    skip(4);
    return true;
  }
  bool byte(uint8_t& v) {
    if (left_ < 1) return false;
    v = *p_;
    skip(1);
    return true;
  }
  bool block(std::vector<uint8_t>& out) {
    int32_t n = 0;
    if (!i32(n) || n < 0 || static_cast<size_t>(n) > left_) return false;
    out.assign(p_, p_ + n);
    skip(static_cast<size_t>(n));
    return true;
  }
  size_t left() const { return left_; }

 private:
  void skip(size_t n) {
    p_ += n;
    left_ -= n;
  }
  const uint8_t* p_;
  size_t left_;
};

// The smallest saved annotation: kind, format, four sides, a picture byte and two empty blocks.
constexpr size_t kMinSavedAnnotation = 2 + 2 + 16 + 1 + 4 + 4;

// A metafile picture block as a picture: its extents give the size in pixels.
bool metafile_picture(const std::vector<uint8_t>& block, AnnotationPicture& out) {
  if (block.size() <= kMetafileHeader) return false;
  out = {};
  out.metafile = true;
  out.bytes = block;
  out.width = himetric_to_pixels(get32(block.data() + 4));
  out.height = himetric_to_pixels(get32(block.data() + 8));
  return true;
}

void blend_pixel(uint8_t* to, const uint8_t* from) {
  const unsigned a = from[3];
  for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>((from[c] * a + to[c] * (255 - a) + 127) / 255);
}

void frame(RgbaImage& image, int32_t l, int32_t t, int32_t r, int32_t b) {
  static constexpr uint8_t kGrey[4] = {128, 128, 128, 255};
  auto put = [&](int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::memcpy(image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4, kGrey, 4);
  };
  for (int32_t x = l; x < r; ++x) {
    put(x, t);
    put(x, b - 1);
  }
  for (int32_t y = t; y < b; ++y) {
    put(l, y);
    put(r - 1, y);
  }
}

}  // namespace annotation_codec


int32_t annotation_mul_div(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t n = int64_t{a} * b;
  const int64_t d = c;
  const bool negative = (n < 0) != (d < 0);
  const int64_t an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
  int64_t q = (an + ad / 2) / ad;
  if (negative) q = -q;
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

uint16_t annotation_format(const std::string& name) {
  using namespace annotation_codec;
  if (name == kBitmapFormatName) return kBitmapFormat;
  if (name == kMetafileFormatName) return kMetafileFormat;
  for (size_t k = 0; k < kRegisteredNames.size(); ++k)
    if (name == kRegisteredNames[k]) return static_cast<uint16_t>(kFirstRegistered + k);
  return 0;
}

std::string annotation_format_name(uint16_t format) {
  using namespace annotation_codec;
  if (format == kBitmapFormat) return kBitmapFormatName;
  if (format == kMetafileFormat) return kMetafileFormatName;
  if (format >= kFirstRegistered && format - kFirstRegistered < static_cast<int>(kRegisteredNames.size()))
    return kRegisteredNames[format - kFirstRegistered];
  return {};
}

bool decode_dib(const std::vector<uint8_t>& block, AnnotationPicture& out) {
  using namespace annotation_codec;
  if (block.size() < 40) return false;
  const uint8_t* b = block.data();
  const auto header = static_cast<uint32_t>(get32(b));
  const int32_t width = get32(b + 4), signed_height = get32(b + 8);
  const uint16_t bits = get16(b + 14);
  const auto compression = static_cast<uint32_t>(get32(b + 16));
  const auto used = static_cast<uint32_t>(get32(b + 32));
  if (header < 40 || header > block.size() || width <= 0 || signed_height == 0 || signed_height == INT32_MIN)
    return false;
  const int32_t height = std::abs(signed_height);
  if (width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  // Uncompressed, or 32-bit rows with the usual masks.
  const bool masks = compression == 3;
  if (compression != 0 && !(masks && bits == 32)) return false;
  uint64_t colours = 0;
  if (bits <= 8) colours = used != 0 ? used : (1u << bits);
  if (colours > 256) return false;
  const uint64_t table_at = uint64_t{header} + (masks && header == 40 ? 12 : 0);
  const uint64_t rows_at = table_at + colours * 4;
  const uint64_t row = (uint64_t{static_cast<uint32_t>(width)} * bits + 31) / 32 * 4;
  if (rows_at + row * static_cast<uint64_t>(height) > block.size()) return false;
  out = {};
  out.bytes = block;
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  const uint8_t* table = b + table_at;
  for (int32_t y = 0; y < height; ++y) {
    // Rows are stored bottom first unless the height is negative.
    const int32_t stored = signed_height > 0 ? height - 1 - y : y;
    const uint8_t* src = b + rows_at + row * static_cast<uint64_t>(stored);
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    for (int32_t x = 0; x < width; ++x, dst += 4) {
      const uint8_t* bgr = nullptr;
      if (bits >= 24) {
        bgr = src + static_cast<size_t>(x) * (bits / 8);
      } else {
        const uint32_t bit = static_cast<uint32_t>(x) * bits;
        const uint32_t index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= colours) {
          dst[0] = dst[1] = dst[2] = 0;
          continue;
        }
        bgr = table + index * 4;
      }
      dst[0] = bgr[2];
      dst[1] = bgr[1];
      dst[2] = bgr[0];
    }
  }
  return true;
}

bool AnnotationList::accepts(const AnnotationData& data) {
  using namespace annotation_codec;
  if (data.contains(kMetafileFormatName) || data.contains(kBitmapFormatName)) return true;
  return std::any_of(kRegionFormats.begin(), kRegionFormats.end(), [&](const char* f) { return data.contains(f); });
}

int32_t AnnotationList::drag_effect(const AnnotationData& data, uint32_t keys) {
  if (!accepts(data)) return kDropNone;
  const bool ctrl = (keys & kAnnotationControl) != 0, shift = (keys & kAnnotationShift) != 0;
  if (ctrl && shift) return kDropLink;
  return ctrl ? kDropCopy : kDropMove;
}

bool AnnotationList::add_picture(const AnnotationData& data, int32_t x, int32_t y, bool metafile,
                                 Annotation& out) const {
  using namespace annotation_codec;
  out = {};
  if (metafile) {
    const std::vector<uint8_t>* block = find(data, kMetafileFormatName);
    if (block == nullptr || !metafile_picture(*block, out.picture)) return false;
    out.format = kMetafileFormat;
  } else {
    const std::vector<uint8_t>* block = find(data, kBitmapFormatName);
    if (block == nullptr || !decode_dib(*block, out.picture)) return false;
    out.format = kBitmapFormat;
  }
  out.rect = {x, y, x + out.picture.width, y + out.picture.height};
  if (const std::vector<uint8_t>* d = find(data, kObjectDescriptorName); d != nullptr && d->size() >= kDescriptorSize) {
    // The grab point inside the dragged object keeps its place under the pointer.
    const int32_t gx = std::abs(std::clamp(get32(d->data() + 32), -0xFFFFFF, 0xFFFFFF));
    const int32_t gy = std::abs(std::clamp(get32(d->data() + 36), -0xFFFFFF, 0xFFFFFF));
    out.rect = {out.rect.left - gx, out.rect.top - gy, out.rect.right - gx, out.rect.bottom - gy};
    out.grab_x = gx;
    out.grab_y = gy;
  }
  return true;
}

bool AnnotationList::drop(const AnnotationData& data, int32_t x, int32_t y) {
  using namespace annotation_codec;
  Annotation made;
  for (const char* region : kRegionFormats) {
    const std::vector<uint8_t>* native = find(data, region);
    if (native == nullptr) continue;
    // The plot draws bitmaps, not metafiles: a region's bitmap is taken before its metafile.
    const bool has_bitmap = data.contains(kBitmapFormatName) || data.contains(kDibFormatName);
    const bool has_metafile = data.contains(kMetafileFormatName);
    if (!has_bitmap && !has_metafile) continue;
    if (!add_picture(data, x, y, !has_bitmap, made)) continue;
    if (native->empty()) continue;
    made.native = *native;
    made.format = annotation_format(region);
    items_.push_back(std::move(made));
    return true;
  }
  return drop_picture(data, kBitmapFormat, x, y) || drop_picture(data, kMetafileFormat, x, y);
}

bool AnnotationList::drop_picture(const AnnotationData& data, uint16_t format, int32_t x, int32_t y) {
  Annotation made;
  if (format != kBitmapFormat && format != kMetafileFormat) return false;
  if (!add_picture(data, x, y, format == kMetafileFormat, made)) return false;
  items_.push_back(std::move(made));
  return true;
}

int AnnotationList::hit(uint32_t keys, int32_t x, int32_t y) const {
  if (keys != kAnnotationLeftButton) return -1;
  for (int k = static_cast<int>(items_.size()) - 1; k >= 0; --k)
    if (items_[static_cast<size_t>(k)].rect.contains(x, y)) return k;
  return -1;
}

AnnotationData AnnotationList::drag_data(int index, int32_t x, int32_t y) const {
  using namespace annotation_codec;
  AnnotationData data;
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return data;
  const Annotation& a = items_[static_cast<size_t>(index)];
  const int32_t w = a.rect.right - a.rect.left, h = a.rect.bottom - a.rect.top;
  if (a.kind == 0 && !a.picture.bytes.empty()) {
    if (a.picture.metafile) {
      // The picture's extents become the size it has on the plot.
      std::vector<uint8_t> block;
      put32(block, get32(a.picture.bytes.data()));
      put32(block, pixels_to_himetric(w));
      put32(block, pixels_to_himetric(h));
      block.insert(block.end(), a.picture.bytes.begin() + kMetafileHeader, a.picture.bytes.end());
      data[kMetafileFormatName] = std::move(block);
    } else {
      data[kBitmapFormatName] = a.picture.bytes;
    }
  }
  if (!a.native.empty()) {
    const std::string name = annotation_format_name(a.format);
    if (!name.empty()) data[name] = a.native;
  }
  std::vector<uint8_t> descriptor(kDescriptorSize, 0);
  descriptor[0] = static_cast<uint8_t>(kDescriptorSize);
  const auto put_at = [&descriptor](size_t at, int32_t v) {
    for (int k = 0; k < 4; ++k) descriptor[at + static_cast<size_t>(k)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
  };
  put_at(24, w);
  put_at(28, h);
  put_at(32, x - a.rect.left);
  put_at(36, y - a.rect.top);
  put_at(40, 8);
  data[kObjectDescriptorName] = std::move(descriptor);
  return data;
}

bool AnnotationList::remove(int index) {
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return false;
  items_.erase(items_.begin() + index);
  return true;
}

void AnnotationList::resize(int32_t old_cx, int32_t old_cy, int32_t cx, int32_t cy) {
  if (cx <= 0 || cy <= 0 || old_cx <= 0 || old_cy <= 0 || (cx == old_cx && cy == old_cy)) return;
  for (Annotation& a : items_) {
    const int32_t dx = annotation_mul_div(cx - old_cx, a.rect.left + a.grab_x, old_cx);
    const int32_t dy = annotation_mul_div(cy - old_cy, a.rect.top + a.grab_y, old_cy);
    a.rect = {a.rect.left + dx, a.rect.top + dy, a.rect.right + dx, a.rect.bottom + dy};
  }
}

void AnnotationList::draw(RgbaImage& image, int32_t cx, int32_t cy) const {
  using namespace annotation_codec;
  if (cx <= 0 || cy <= 0 || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return;
  for (const Annotation& a : items_) {
    const int32_t l = annotation_mul_div(a.rect.left, image.width, cx);
    const int32_t r = annotation_mul_div(a.rect.right, image.width, cx);
    const int32_t t = annotation_mul_div(a.rect.top, image.height, cy);
    const int32_t b = annotation_mul_div(a.rect.bottom, image.height, cy);
    if (r <= l || b <= t) continue;
    const AnnotationPicture& p = a.picture;
    if (a.kind != 0 || p.metafile || p.rgba.empty() || p.width <= 0 || p.height <= 0) {
      frame(image, l, t, r, b);
      continue;
    }
    const int32_t x0 = std::max(l, 0), x1 = std::min(r, image.width);
    const int32_t y0 = std::max(t, 0), y1 = std::min(b, image.height);
    for (int32_t y = y0; y < y1; ++y) {
      const int64_t sy = (int64_t{y - t} * p.height) / (b - t);
      for (int32_t x = x0; x < x1; ++x) {
        const int64_t sx = (int64_t{x - l} * p.width) / (r - l);
        const uint8_t* from = p.rgba.data() + (sy * p.width + sx) * 4;
        blend_pixel(image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4, from);
      }
    }
  }
}

std::vector<uint8_t> AnnotationList::save() const {
  using namespace annotation_codec;
  std::vector<uint8_t> out;
  for (const Annotation& a : items_) {
    put16(out, static_cast<uint16_t>(a.kind & 0xFFFF));
    put16(out, a.format);
    put32(out, a.rect.top);
    put32(out, a.rect.bottom);
    put32(out, a.rect.left);
    put32(out, a.rect.right);
    if (a.kind == 0) {
      out.push_back(a.picture.metafile ? 1 : 0);
      put_block(out, a.picture.bytes);
    } else {
      put_block(out, a.item);
    }
    put_block(out, a.native);
  }
  return out;
}

bool AnnotationList::load(const uint8_t* data, size_t size, int32_t count) {
  using namespace annotation_codec;
  if (count < 0) return false;
  SavedReader in(data, size);
  // Each annotation takes some bytes: a count the bytes cannot hold is refused before anything
  // is reserved.
  if (static_cast<uint64_t>(count) * kMinSavedAnnotation > in.left()) return false;
  std::vector<Annotation> read;
  for (int32_t n = 0; n < count; ++n) {
    Annotation a;
    uint16_t kind = 0;
    if (!in.u16(kind) || !in.u16(a.format)) return false;
    a.kind = static_cast<int16_t>(kind);
    if (!in.i32(a.rect.top) || !in.i32(a.rect.bottom) || !in.i32(a.rect.left) || !in.i32(a.rect.right)) return false;
    if (a.kind == 0) {
      uint8_t metafile = 0;
      std::vector<uint8_t> bytes;
      if (!in.byte(metafile) || metafile > 1 || !in.block(bytes)) return false;
      // An empty picture stays empty; any other must read as one.
      if (!bytes.empty() && !(metafile != 0 ? metafile_picture(bytes, a.picture) : decode_dib(bytes, a.picture)))
        return false;
    } else if (!in.block(a.item)) {
      return false;
    }
    if (!in.block(a.native)) return false;
    read.push_back(std::move(a));
  }
  items_ = std::move(read);
  return true;
}

}  // namespace plot3d
