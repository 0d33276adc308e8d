// The image viewer's windows offered to hosted viewers through their container site: the
// histogram window, the colormap dialog and the floating tool bar, each tied to the viewer that
// opened it. Installed once for the process.
#pragma once

#include "platform/imageview_windows.h"

namespace desk {

ts::ComPtr<IImageviewWindows> make_image_viewer_windows();
void install_image_viewer_windows();
void remove_image_viewer_windows();

}  // namespace desk
