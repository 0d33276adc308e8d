// The media playback window that a window proxy places over the worksheet. Headless for now:
// the stand-in window keeps what it is asked (place, file, visibility, repaints) and has a
// fixed frame size; real playback comes with the window layer.
#pragma once

#include <memory>
#include <string>

#include "sheetcore/geometry.h"
#include "sheetcore/view_placement.h"

class docDocument;

// Window style of a playback window inside a worksheet: a child without the playback menu.
inline constexpr unsigned kMediaChildStyle = 0x40000000u | 0x0008u;

class MediaWindow {
 public:
  virtual ~MediaWindow() = default;
  // Creates the window at a point of its view's window; false when it cannot be made.
  virtual bool create(unsigned style, shpPoint at) = 0;
  // The scroll origin and zoom of the view the window lives in.
  virtual ViewPlacement placement() const = 0;
  // Opens a media file (a path); a file that cannot be opened leaves an empty window.
  virtual void open(const std::string& path) = 0;
  // Whether the window exists on screen (created and not closed).
  virtual bool is_live() const = 0;
  // The window's rectangle in window coordinates of the view.
  virtual shpRect window_rect() const = 0;
  virtual void move(const shpRect& r, bool repaint) = 0;
  virtual void invalidate(bool erase) = 0;
  virtual void update() = 0;
  virtual void set_visible(bool on) = 0;
  // Asks the window to close (it stops being live).
  virtual void close() = 0;
};

// The headless window: a frame of `frame` pixels at the creation point.
class StandInMediaWindow : public MediaWindow {
 public:
  static constexpr int kDefaultWidth = 160;
  static constexpr int kDefaultHeight = 120;
  explicit StandInMediaWindow(shpPoint frame = {kDefaultWidth, kDefaultHeight}, bool can_create = true)
      : frame_(frame), can_create_(can_create) {}

  bool create(unsigned style, shpPoint at) override;
  ViewPlacement placement() const override { return placement_; }
  void open(const std::string& path) override { opened_ = path; }
  bool is_live() const override { return live_; }
  shpRect window_rect() const override { return rect_; }
  void move(const shpRect& r, bool repaint) override;
  void invalidate(bool) override { ++invalidations_; }
  void update() override { ++updates_; }
  void set_visible(bool on) override;
  void close() override { live_ = false; }

  // Where the view it stands in shows the worksheet.
  void set_placement(const ViewPlacement& p) { placement_ = p; }
  unsigned style() const { return style_; }
  const std::string& opened() const { return opened_; }
  bool visible() const { return visible_; }
  int invalidations() const { return invalidations_; }
  int updates() const { return updates_; }
  int moves() const { return moves_; }
  // Hide-then-show pairs seen (a refresh of the window).
  int reshows() const { return reshows_; }

 private:
  shpPoint frame_;
  bool can_create_;
  ViewPlacement placement_;
  bool live_ = false;
  bool visible_ = false;
  unsigned style_ = 0;
  shpRect rect_;
  std::string opened_;
  int invalidations_ = 0;
  int updates_ = 0;
  int moves_ = 0;
  int reshows_ = 0;
};

// A window layer's maker of the windows of window proxies, offered by its application host
// (ApplicationHost::media_windows()). Null: no window can be made.
class MediaWindowMaker {
 public:
  virtual ~MediaWindowMaker() = default;
  virtual std::unique_ptr<MediaWindow> make(docDocument* doc) = 0;
};
// The window of a document's window proxy: the application host's, else a stand-in.
std::unique_ptr<MediaWindow> make_media_window(docDocument* doc);
