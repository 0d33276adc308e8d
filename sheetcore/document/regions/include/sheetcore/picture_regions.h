// Regions that hold a picture: a device-independent bitmap or a metafile, shown inside a
// margin of one grid step with the border on, one pixel without.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bitmaps/picture_headers.h"
#include "sheetcore/region.h"

class ts_dibitmap;
class ts_metafile;
class ts_pal;

// Key codes of the editing keys a picture answers.
inline constexpr int kPictureKeyBackspace = -214;
inline constexpr int kPictureKeyDelete = -235;
// Region flag of a region the document removes when it is left.
inline constexpr uint32_t kRegionEmptyFlag = 0x001;
inline constexpr uint32_t kRegionBorderFlag = 0x400;

class PictureRegion : public docRegion {
  TS_DECLARE_SERIAL(PictureRegion)

 public:
  using docRegion::read;
  using docRegion::write;
  // The binary body: the common part and the border byte.
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;

  PictureRegion() { SetFlag(kRegionEmptyFlag, kRegionEmptyFlag); }

  // Layout from the picture: the box grows around the shown size.
  void pack(dspIC* ic) override;
  // Layout from a box: the shown size becomes the box less the margins.
  void pack(dspIC* ic, shpBox box) override;
  void show(dspGraphicsContext* gc) override;

  virtual void show_image(const shpPoint& origin, dspGraphicsContext* gc) = 0;
  // The picture's natural size in pixels.
  virtual shpPoint ImageExtent() const = 0;
  virtual void Extent(const shpPoint& size) = 0;
  virtual shpPoint Extent() const = 0;
  virtual int is_expensive_to_draw() const = 0;
  virtual ts_pal* get_palette() const = 0;
  void ResetSize();

  void ShowBorder(int on);
  int border_shown() const { return GetFlag(kRegionBorderFlag); }
  // The user dragged a size handle to `box`; snaps to the natural size within one grid step.
  void resize(const shpBox& box);
  // 1 when the key was taken (Backspace and Delete empty the region).
  int key(int code);
  int enter(int x, int y, int mode) override;
  void leave() override;
  int allowable_stretches() const override { return 0x1004; }
  shpBox getSelectionBox() override { return getBox(); }

  // Steps below one pixel count as one.
  void set_grid(const PictureGrid& grid) { grid_ = {std::max(grid.h, 1), std::max(grid.v, 1)}; }
  const PictureGrid& grid() const { return grid_; }
  // The view draws expensive regions as placeholders while this is on.
  void set_fast_drawing(bool on) { fast_drawing_ = on; }
  void set_equation_color(const tsryRGBcolor& c) { equation_color_ = c; }
  void request_large_redraw(bool on) { large_redraw_ = on; }
  bool wants_large_redraw() const override { return large_redraw_; }

  // The legacy text body written under the keyword "EQN"; 1 when every line was written.
  virtual int write(TSRY_FILE* file) = 0;
  // The body of older generations after a header naming the region kind; 1 on success.
  virtual int read(TSRY_FILE* file) = 0;

 protected:
  shpPoint margins() const;
  void mark_filled() { SetFlag(0, kRegionEmptyFlag); }

 private:
  PictureGrid grid_;
  tsryRGBcolor equation_color_{0, 0, 0};
  bool fast_drawing_ = false;
  bool large_redraw_ = false;
};

class BitmapRegion : public PictureRegion {
  TS_DECLARE_SERIAL(BitmapRegion)

 public:
  using PictureRegion::read;
  using PictureRegion::write;
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;
  BitmapRegion();
  ~BitmapRegion() override;
  const char* getType() const override { return "BMP"; }
  int region_type() const override { return RK_BITMAP; }
  bool empty_region() const override { return bitmap_ == nullptr; }

  void Init(std::unique_ptr<ts_dibitmap> bitmap, const shpBox* box, int border);
  ts_dibitmap* GetDIB() const { return bitmap_.get(); }
  void AttachBitmap(std::unique_ptr<ts_dibitmap> bitmap);
  std::unique_ptr<ts_dibitmap> DetachBitmap();

  void show_image(const shpPoint& origin, dspGraphicsContext* gc) override;
  shpPoint ImageExtent() const override;
  void Extent(const shpPoint& size) override;
  shpPoint Extent() const override;
  int is_expensive_to_draw() const override;
  ts_pal* get_palette() const override;
  // Bits per pixel of the screen, for the cost of drawing.
  void set_screen_bits(int bits) { screen_bits_ = bits; }

  int write(TSRY_FILE* file) override;
  int read(TSRY_FILE* file) override;

 private:
  std::unique_ptr<ts_dibitmap> bitmap_;
  shpPoint shown_;
  int screen_bits_ = 24;
};

// The largest metafile a legacy body may carry.
inline constexpr long kLegacyMetafileLimit = 64L << 20;

class MetafileRegion : public PictureRegion {
  TS_DECLARE_SERIAL(MetafileRegion)

 public:
  using PictureRegion::read;
  using PictureRegion::write;
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;
  MetafileRegion();
  ~MetafileRegion() override;
  const char* getType() const override { return "WMF"; }
  int region_type() const override { return RK_METAFILE; }
  bool empty_region() const override { return metafile_ == nullptr; }

  // Stores the metafile and the border; the shown size comes from `rect` or the natural size.
  void set_metafile(std::unique_ptr<ts_metafile> metafile, const shpRect* rect, int border);
  ts_metafile* metafile() const { return metafile_.get(); }

  void show_image(const shpPoint& origin, dspGraphicsContext* gc) override;
  shpPoint ImageExtent() const override;
  void Extent(const shpPoint& size) override { extent_width_ = size.x, extent_height_ = size.y; }
  shpPoint Extent() const override { return {extent_width_, extent_height_}; }
  int is_expensive_to_draw() const override { return 1; }
  ts_pal* get_palette() const override;

  int write(TSRY_FILE* file) override;
  int read(TSRY_FILE* file) override;

 private:
  int32_t extent_width_ = 0;
  int32_t extent_height_ = 0;
  std::unique_ptr<ts_metafile> metafile_;
};

// Metafile bits in the legacy raw-byte text form, and back (null for a count outside
// 1..kLegacyMetafileLimit or input that ends early).
int write_metafile_bits(TSRY_FILE* file, const ts_metafile& metafile);
std::unique_ptr<ts_metafile> read_metafile_bits(TSRY_FILE* file, long count, int32_t map_mode);
