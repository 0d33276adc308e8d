// The popup of an optimised definition's result. The region keeps the engine's optimised form
// in a small worksheet of its own; showing the popup hands that worksheet, as worksheet file
// bytes, to the windows that listen, and closing asks them to close it. Without a listener
// nothing shows.
#pragma once

#include <cstdint>
#include <vector>

class docDocument;
class eqRegion;

struct OptimizedResultPopup {
  const docDocument* source = nullptr;  // the worksheet of the region
  std::vector<uint8_t> worksheet;       // the result as a worksheet file
  // The popup stands a third of the screen's width and height from its top-left corner, at
  // least this large.
  int width = 100;
  int height = 100;
};

class OptimizedResultListener {
 public:
  virtual ~OptimizedResultListener() = default;
  virtual void show_optimized_result(const OptimizedResultPopup& popup) = 0;
  virtual void close_optimized_result() = 0;
};

// Listeners hear in the order they connected; one that throws does not stop the others.
void connect_optimized_result_listener(OptimizedResultListener* listener);
void disconnect_optimized_result_listener(OptimizedResultListener* listener);

// The region whose result the popup shows (null: none).
eqRegion* optimized_result_popup_source();
// The windows closed the popup themselves: no region's result shows any more.
void optimized_result_popup_closed();
// Forgets the listeners and the popup's region (tests).
void reset_optimized_result_popup();
