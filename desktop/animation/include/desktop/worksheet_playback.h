// Playback windows of the movie regions of worksheets: child windows of the first view of the
// region's worksheet, made through the animation library and closed with their worksheet.
#pragma once

#include <memory>

#include "sheetcore/media_window.h"

namespace desk {

class ApplicationShell;
class PlaybackWindow;

// The maker the application host offers the worksheet library. A library that cannot be
// loaded is reported once; no window is made after that.
class WorksheetPlaybackWindows final : public MediaWindowMaker {
 public:
  // Null when the worksheet has no view yet, or the library or its window cannot be had.
  std::unique_ptr<MediaWindow> make(docDocument* doc) override;
  bool refused() const { return refused_; }

 private:
  bool refused_ = false;
};

// The playback window behind a region's window; null for another kind of window or one that
// was closed.
PlaybackWindow* region_playback_window(const MediaWindow* window);

// Offers worksheet playback windows through the shell's application host (`maker` must outlive
// the shell) and closes a worksheet's windows when it closes.
void install_worksheet_playback(ApplicationShell& shell, WorksheetPlaybackWindows& maker);

}  // namespace desk
