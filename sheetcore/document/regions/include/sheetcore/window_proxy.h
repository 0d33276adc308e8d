// A region that stands for a media playback window placed over the worksheet. The region owns
// the window, keeps it at its own place, remembers the media file relative to the worksheet
// (a worksheet moved together with its media still finds it) and is stored in the legacy text
// body and in the archive. It draws nothing itself: the window paints the picture.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "sheetcore/media_window.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/region.h"

class WindowProxy : public docRegion {
  TS_DECLARE_SERIAL(WindowProxy)

 public:
  static constexpr uint32_t kKindNumber = 26;
  // Legacy sizes past this are refused (a worksheet is at most 640000 units high).
  static constexpr int32_t kMaxSize = 1 << 20;

  WindowProxy() = default;
  ~WindowProxy() override;
  WindowProxy(const WindowProxy&) = delete;
  WindowProxy& operator=(const WindowProxy&) = delete;

  const char* getType() const override { return "WIP"; }
  int region_type() const override { return RK_WINDOW_PROXY; }
  WindowProxy* castToWindowProxy() override { return this; }
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  // Opens the window on first drawing; refreshes it on screen (never on a printer).
  void show(dspGraphicsContext* gc) override;
  // The box; the window follows, inset by 4 on every side.
  void setBox(shpBox box) override;
  int enter(int x, int y, int mode) override;
  void leave() override;
  int allowable_stretches() const override { return 0x1004; }
  // setBox, then the keep-size flag.
  int resize(const shpBox& box);
  void printf(std::ostream& out) const;

  // Makes the window, opens the media file in it and fits the region to it.
  void open_window();
  // The box keeps its top-left corner and becomes the window's size plus 8 each way.
  void fit_to_window();
  // The box keeps its top-left corner and takes the stored window size.
  void restore_size();

  using docRegion::read;
  using docRegion::write;
  // Legacy records: the media location, the worksheet's location, the size line. 1 when
  // written or read, 0 when not (nothing is written then).
  int write(TSRY_FILE* file) const;
  int read(TSRY_FILE* file);

  // Archive body: nested flag, keep-size flag, kind number, window size, media location.
  void read70(tsArchive& ar, uint16_t version) override;
  void write70(tsArchive& ar, uint16_t version) const override;

  // The media file as the region opens it: the saved place made relative to the saved
  // worksheet and absolute again against the worksheet's file (else as saved or as set).
  Locator resolved_media_location() const;
  const SerialLocator& media_location() const { return media_; }
  void set_media_location(const Locator& where) { media_ = SerialLocator(where, where.Kind()); }
  const SerialLocator& saved_worksheet_location() const { return saved_worksheet_; }
  const SerialLocator& saved_media_location() const { return saved_media_; }

  MediaWindow* window() const { return window_.get(); }
  bool nested() const { return nested_ != 0; }
  int32_t keep_size() const { return keep_size_; }
  void set_keep_size(int32_t on) { keep_size_ = on; }
  shpPoint window_size() const { return window_size_; }
  uint32_t kind_number() const { return kind_number_; }
  bool is_current() const { return current_; }

 private:
  // Document units to window units of the view the window lives in, and back.
  shpPoint to_window(shpPoint p) const;
  shpPoint from_window(shpPoint p) const;
  bool compute_nested() const;
  void set_size(shpPoint size);
  void reshow_window();

  std::unique_ptr<MediaWindow> window_;
  SerialLocator media_;
  SerialLocator saved_worksheet_;
  SerialLocator saved_media_;
  uint32_t nested_ = 0;
  int32_t keep_size_ = 0;
  shpPoint window_size_;
  uint32_t kind_number_ = kKindNumber;
  bool current_ = false;
};
TS_SERIAL_READ_OPERATORS(WindowProxy)
