// TIFF images through libtiff: grey, bilevel, RGB and palette images read into matrix sets;
// grey and RGB images written as uncompressed files.
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "numlib/image_files.h"
#include "numlib/matrix.h"
#include "numlib/matrix_set.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

// A libtiff handle closed with its scope.
class TiffFile {
 public:
  TiffFile(const char* path, const char* mode) : tif_(TIFFOpen(path, mode)) {}
  ~TiffFile() {
    if (tif_) TIFFClose(tif_);
  }
  TiffFile(const TiffFile&) = delete;
  TiffFile& operator=(const TiffFile&) = delete;
  TIFF* get() const { return tif_; }

 private:
  TIFF* tif_;
};

// What the tags say of an image to be read.
struct Layout {
  uint16_t bits = 0, samples = 0, photometric = 0, planar = 0;
  uint32_t height = 0, width = 0;
  uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  int planes = 1;          // sample planes read
  bool tiled = false;
  uint32_t tile_length = 0, tile_width = 0;
  int64_t tile_size = 0;   // bytes of one tile, or of one plane's scanlines
  int64_t line_size = 0;   // bytes of one line of a tile or one scanline
  int64_t tiles = 0;       // tiles (or scanline blocks) of all planes read
  bool palette() const { return photometric == PHOTOMETRIC_PALETTE; }
  bool rgb() const { return photometric == PHOTOMETRIC_RGB; }
  // Samples of one pixel in one line: all of them when contiguous.
  int line_samples() const { return planar == PLANARCONFIG_CONTIG ? samples : 1; }
  int32_t output_type() const {
    if (palette()) return MUTIL_UINT16;
    return bits == 32 ? MUTIL_UINT32 : bits == 16 ? MUTIL_UINT16 : MUTIL_UINT8;
  }
};

// The kinds of image the reader accepts; 6 for the rest. Palette images with 32-bit samples
// are refused: their samples cannot index a colour map.
bool accepted_kind(const Layout& k) {
  if (k.samples != 1 && k.samples != 3 && k.samples != 4) return false;
  if (k.bits != 1 && k.bits != 8 && k.bits != 16 && k.bits != 32) return false;
  switch (k.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return k.samples == 1;
    case PHOTOMETRIC_RGB: return k.samples >= 3 && k.bits != 1;
    case PHOTOMETRIC_PALETTE: return k.samples == 1 && (k.bits == 8 || k.bits == 16);
    default: return false;
  }
}

_mutil_errcode read_tags(TIFF* tif, Layout& k) {
  if (TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &k.bits) != 1 ||
      TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &k.samples) != 1 ||
      TIFFGetFieldDefaulted(tif, TIFFTAG_PHOTOMETRIC, &k.photometric) != 1 ||
      TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &k.planar) != 1 ||
      TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGELENGTH, &k.height) != 1 ||
      TIFFGetFieldDefaulted(tif, TIFFTAG_IMAGEWIDTH, &k.width) != 1)
    return MUTIL_ERR_IO;
  if (!accepted_kind(k)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (k.palette() &&
      (TIFFGetField(tif, TIFFTAG_COLORMAP, &k.red, &k.green, &k.blue) != 1 || !k.red || !k.green ||
       !k.blue))
    return MUTIL_ERR_ILLEGAL_VALUE;
  if (k.height == 0 || k.width == 0 || k.height > INT32_MAX || k.width > INT32_MAX)
    return MUTIL_ERR_OVERFLOW;
  if (k.planar != PLANARCONFIG_CONTIG && k.planar != PLANARCONFIG_SEPARATE)
    return MUTIL_ERR_ILLEGAL_VALUE;
  k.planes = k.planar == PLANARCONFIG_SEPARATE && k.samples > 1 ? 3 : 1;
  return MUTIL_ERR_OK;
}

// Tile or scanline geometry; 6 for sizes that cannot hold the image's lines.
_mutil_errcode read_geometry(TIFF* tif, Layout& k) {
  k.tiled = TIFFIsTiled(tif) != 0;
  if (k.tiled) {
    if (TIFFGetField(tif, TIFFTAG_TILELENGTH, &k.tile_length) != 1 ||
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &k.tile_width) != 1)
      return MUTIL_ERR_IO;
    k.tile_size = TIFFTileSize64(tif);
    const uint32_t count = TIFFNumberOfTiles(tif);
    if (k.tile_size <= 0 || count == 0 || k.tile_length == 0 || k.tile_width == 0 ||
        k.tile_length > k.height || k.tile_width > k.width)
      return MUTIL_ERR_ILLEGAL_VALUE;
    k.line_size = k.tile_size / k.tile_length;
    const int64_t bands = (int64_t{k.height} + k.tile_length - 1) / k.tile_length;
    const int64_t across = (int64_t{k.width} + k.tile_width - 1) / k.tile_width;
    k.tiles = bands * across * k.planes;
  } else {
    // One block of scanlines a plane, taken as a tile of the plane's full size.
    k.tile_length = k.height;
    k.tile_width = k.width;
    k.line_size = TIFFScanlineSize64(tif);
    if (k.line_size <= 0) return MUTIL_ERR_ILLEGAL_VALUE;
    k.tile_size = k.line_size * k.height;
    k.tiles = k.planes;
  }
  const int64_t line_bits = int64_t{k.tile_width} * k.line_samples() * k.bits;
  if (k.line_size * 8 < line_bits) return MUTIL_ERR_ILLEGAL_VALUE;
  return MUTIL_ERR_OK;
}

// Reads every tile (or scanline) of the planes read into one buffer, polling as it goes.
_mutil_errcode read_data(TIFF* tif, const Layout& k, Work& work, Buffer<uint8_t>& buffer) {
  const int64_t bytes = k.tiles * k.tile_size;
  if (bytes / k.tile_size != k.tiles) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = buffer.alloc(bytes)) return e;
  uint8_t* at = buffer.get();
  for (int p = 0; p < k.planes; ++p) {
    const uint16_t plane = static_cast<uint16_t>(p);
    if (k.tiled) {
      for (uint32_t y = 0; y < k.height; y += k.tile_length) {
        for (uint32_t x = 0; x < k.width; x += k.tile_width) {
          if (TIFFReadTile(tif, at, x, y, 0, plane) <= 0) return MUTIL_ERR_IO;
          at += k.tile_size;
          work.count(1000);
        }
        if (work.poll()) return MUTIL_ERR_INTERRUPT;
        if (y > UINT32_MAX - k.tile_length) break;
      }
    } else {
      for (uint32_t row = 0; row < k.height; ++row) {
        if (TIFFReadScanline(tif, at, row, plane) <= 0) return MUTIL_ERR_IO;
        at += k.line_size;
        if (work.add(1000)) return MUTIL_ERR_INTERRUPT;
      }
    }
  }
  return MUTIL_ERR_OK;
}

// Sample s of a line as an unsigned value (native byte order, as libtiff delivers it).
uint32_t sample(const uint8_t* line, int64_t s, int bits) {
  switch (bits) {
    case 1: return (line[s >> 3] >> (7 - (s & 7))) & 1u;
    case 8: return line[s];
    case 16: {
      uint16_t v;
      std::memcpy(&v, line + 2 * s, 2);
      return v;
    }
    default: {
      uint32_t v;
      std::memcpy(&v, line + 4 * s, 4);
      return v;
    }
  }
}

void store(_univ_mat& m, int64_t at, uint32_t v) {
  switch (m.type) {
    case MUTIL_UINT8: static_cast<uint8_t*>(m.data)[at] = static_cast<uint8_t>(v); break;
    case MUTIL_UINT16: static_cast<uint16_t*>(m.data)[at] = static_cast<uint16_t>(v); break;
    default: static_cast<uint32_t*>(m.data)[at] = v; break;
  }
}

// Places the samples of every tile into the result's planes; tile padding is left out.
void place(const Layout& k, const uint8_t* buffer, _mat_set& out) {
  const bool invert = k.photometric == PHOTOMETRIC_MINISWHITE;
  const uint32_t mask = k.bits == 32 ? 0xFFFFFFFFu : (1u << k.bits) - 1;
  const int per_pixel = k.line_samples();
  const int colours = k.rgb() && k.planes == 1 ? 3 : 1;
  const uint8_t* tile = buffer;
  for (int p = 0; p < k.planes; ++p) {
    for (uint32_t r0 = 0; r0 < k.height; r0 += k.tile_length) {
      const uint32_t rows_here = std::min(k.tile_length, k.height - r0);
      for (uint32_t c0 = 0; c0 < k.width; c0 += k.tile_width) {
        const uint32_t cols_here = std::min(k.tile_width, k.width - c0);
        for (uint32_t y = 0; y < rows_here; ++y) {
          const uint8_t* line = tile + int64_t{y} * k.line_size;
          const int64_t row_at = int64_t{r0 + y} * k.width + c0;
          for (uint32_t x = 0; x < cols_here; ++x) {
            for (int s = 0; s < colours; ++s) {
              uint32_t v = sample(line, int64_t{x} * per_pixel + s, k.bits);
              if (invert) v = ~v & mask;
              if (k.palette()) {
                store(out.mats[0], row_at + x, k.red[v]);
                store(out.mats[1], row_at + x, k.green[v]);
                store(out.mats[2], row_at + x, k.blue[v]);
              } else {
                store(out.mats[p + s], row_at + x, v);
              }
            }
          }
        }
        tile += k.tile_size;
        if (c0 > UINT32_MAX - k.tile_width) break;
      }
      if (r0 > UINT32_MAX - k.tile_length) break;
    }
  }
}

_mutil_errcode read_tiff(const char* path, mutil_interrupt_context* ctx, _mat_set* image) {
  TiffFile file(path, "r");
  TIFF* tif = file.get();
  if (!tif) return MUTIL_ERR_IO;
  Layout k;
  if (const _mutil_errcode e = read_tags(tif, k)) return e;
  Work work(ctx, k.palette() ? 9000 : 8000);
  if (work.poll()) return MUTIL_ERR_INTERRUPT;
  if (const _mutil_errcode e = read_geometry(tif, k)) return e;
  if (k.tiled) work.count(4000);
  // The result's planes must fit the library's matrices before anything is read.
  const int64_t plane_bytes = int64_t{k.height} * k.width * element_size(k.output_type());
  if (plane_bytes > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  Buffer<uint8_t> buffer;
  if (const _mutil_errcode e = read_data(tif, k, work, buffer)) return e;
  _mat_set set{};
  const int32_t count = k.rgb() || k.palette() ? 3 : 1;
  if (const _mutil_errcode e = matset_malloc(&set, 1, &count)) return e;
  if (const _mutil_errcode e =
          matset_malloc_matrices(&set, int32_t(k.height), int32_t(k.width), k.output_type())) {
    matset_free(&set);
    return e;
  }
  place(k, buffer.get(), set);
  *image = set;
  return MUTIL_ERR_OK;
}

// Bits a sample of a written image; 0 for element types that cannot be written.
int written_bits(int32_t type) {
  switch (type) {
    case MUTIL_UINT8: return 8;
    case MUTIL_UINT16: return 16;
    case MUTIL_UINT32: return 32;
    default: return 0;
  }
}

// Writes planes 0 .. count-1 (one grey plane, or three RGB planes stored separately).
_mutil_errcode write_tiff(const char* path, const _univ_mat* planes, int count,
                          mutil_interrupt_context* ctx) {
  const _univ_mat& first = planes[0];
  const int bits = written_bits(first.type);
  if (bits == 0) return MUTIL_ERR_ILLEGAL_VALUE;
  TiffFile file(path, "w");
  TIFF* tif = file.get();
  if (!tif) return MUTIL_ERR_IO;
  const uint16_t photometric = count == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB;
  const uint16_t planar = count == 1 ? PLANARCONFIG_CONTIG : PLANARCONFIG_SEPARATE;
  if (TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(count)) != 1 ||
      TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bits)) != 1 ||
      TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric) != 1 ||
      TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(first.nrow)) != 1 ||
      TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(first.ncol)) != 1 ||
      TIFFSetField(tif, TIFFTAG_PLANARCONFIG, planar) != 1)
    return MUTIL_ERR_IO;
  Work work(ctx, 7000);
  const int64_t row_bytes = int64_t{first.ncol} * (bits / 8);
  Buffer<uint8_t> row;
  if (const _mutil_errcode e = row.alloc(row_bytes)) return e;
  const double per_pixel = bits == 16 ? 5 : bits == 32 ? 10 : 0;
  for (int p = 0; p < count; ++p) {
    const auto* data = static_cast<const uint8_t*>(planes[p].data);
    for (int32_t r = 0; r < first.nrow; ++r) {
      std::memcpy(row.get(), data + r * row_bytes, static_cast<size_t>(row_bytes));
      if (TIFFWriteScanline(tif, row.get(), static_cast<uint32_t>(r), static_cast<uint16_t>(p)) != 1)
        return MUTIL_ERR_IO;
      if (work.add(1000 + per_pixel * first.ncol)) return MUTIL_ERR_INTERRUPT;
    }
  }
  return TIFFFlush(tif) == 1 ? MUTIL_ERR_OK : MUTIL_ERR_IO;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode imgset_read_tiff(const char* path, mutil_interrupt_context* ctx, _mat_set* image) {
  if (!path || !image) return MUTIL_ERR_NULL_POINTER;
  return read_tiff(path, ctx, image);
}

_mutil_errcode imguniv_write_tiff(const char* path, const _univ_mat* image,
                                  mutil_interrupt_context* ctx) {
  if (!path) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matuniv_validate(image)) return e;
  return write_tiff(path, image, 1, ctx);
}

_mutil_errcode imgset_write_tiff(const char* path, const _mat_set* image,
                                 mutil_interrupt_context* ctx) {
  if (!path) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = matset_verify_allsame(image)) return e;
  if (image->nmat < 3) return MUTIL_ERR_ILLEGAL_SIZE;
  return write_tiff(path, image->mats, 3, ctx);
}

}  // extern "C"
