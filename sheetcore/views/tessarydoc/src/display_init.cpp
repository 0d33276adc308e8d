#include "sheetcore/display_init.h"

#include "sheetcore/message_boxes.h"

namespace {

struct DisplayValues {
  int logpixels_x = kScreenLogicalDpi;
  int logpixels_y = kScreenLogicalDpi;
  bool initialised = false;
};

DisplayValues& values() {
  static DisplayValues v;
  return v;
}

}  // namespace

void dInit() { dInit(kScreenLogicalDpi, kScreenLogicalDpi); }

void dInit(int logpixels_x, int logpixels_y) {
  DisplayValues& v = values();
  if (v.initialised) {
    report_internal_error("(WARNING) -- dInit called more than once ");
    return;
  }
  v.logpixels_x = logpixels_x;
  v.logpixels_y = logpixels_y;
  v.initialised = true;
}

int screen_logpixels_x() { return values().logpixels_x; }
int screen_logpixels_y() { return values().logpixels_y; }
int horizontal_grid_unit() { return values().logpixels_x / 12; }
int vertical_grid_unit() { return values().logpixels_y / 12; }
bool display_initialised() { return values().initialised; }
void reset_display_init() { values() = DisplayValues(); }
