// The image viewer's own windows for hosted viewers: the histogram window, the colormap dialog
// and the floating tool bar. A window layer offers them through the container site; the viewer
// answers the windows through its owner interface.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

// What a viewer answers to its windows.
struct IImageviewWindowOwner : IUnknown {
  static constexpr IID iid = ts::make_guid("7B1D52E0-3C4A-4E91-9F06-2A8D64C1E5B3");

  // The grey window chosen in the histogram window.
  virtual HRESULT SetWinLevel(double low, double high) = 0;
  // The histogram window is going away.
  virtual HRESULT HistClosing() = 0;
  // A tool bar button.
  virtual HRESULT RunCommand(uint32_t id) = 0;
};

// The colormap dialog's values: end colours 0x00BBGGRR, number of colours, grey window.
struct ImageviewColormap {
  uint32_t low_colour = 0x000000, high_colour = 0xFFFFFF;
  int32_t colours = 256;
  double window_low = 0.0, window_high = 255.0;
};

struct IImageviewWindows : IUnknown {
  static constexpr IID iid = ts::make_guid("E4A09C71-8B25-4F3D-A6C2-5D17F0B9834E");

  // Opens the owner's histogram window over the 256 counts, or closes it when it is open.
  virtual HRESULT ToggleHistogram(IImageviewWindowOwner* owner, const uint32_t* counts, double low, double high) = 0;
  // Runs the colormap dialog over the 256 counts: S_OK with the edited values when confirmed,
  // S_FALSE when cancelled.
  virtual HRESULT RunColormap(const uint32_t* counts, ImageviewColormap* values) = 0;
  // Shows or hides the owner's floating tool bar (made on first showing).
  virtual HRESULT ShowToolBar(IImageviewWindowOwner* owner, int32_t show) = 0;
  // S_OK when the owner's tool bar is shown.
  virtual HRESULT ToolBarVisible(IImageviewWindowOwner* owner) = 0;
  // The pixel under the mouse: position word (row high, column low), colour 0x00BBGGRR.
  virtual HRESULT ToolBarFeedback(IImageviewWindowOwner* owner, uint32_t position, uint32_t colour) = 0;
  // The owner goes away: its windows close and it is not called again.
  virtual HRESULT Forget(IImageviewWindowOwner* owner) = 0;
};
