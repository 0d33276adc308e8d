#include "x11_window_geometry.h"

#include <X11/Xlib.h>

namespace desk {

bool read_server_geometry(_XDisplay* display, unsigned long window, ServerGeometry& out) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  Window child = 0;
  int x = 0, y = 0;
  if (XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child) == 0) return false;
  out = ServerGeometry{x, y, attributes.width, attributes.height};
  return true;
}

}  // namespace desk
