// A window's geometry as the X server holds it now, read through Xlib (kept out of the Qt
// sources: Xlib's macros clash with Qt's names).
#pragma once

struct _XDisplay;

namespace desk {

struct ServerGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window's place on the root window and its size, in the server's pixels; false when the
// server does not know the window.
bool read_server_geometry(_XDisplay* display, unsigned long window, ServerGeometry& out);

}  // namespace desk
