// The image viewer's windows offered to hosted viewers through their container site: the
// histogram window, the colormap dialog and the floating tool bar, each tied to the viewer that
// opened it. Offered in the program's application host. The viewer's insertion wizard shown in
// its window.
#pragma once

#include "platform/imageview_windows.h"

class QString;
class SiteServices;
class QWidget;

namespace desk {

ts::ComPtr<IImageviewWindows> make_image_viewer_windows();
void install_image_viewer_windows(SiteServices& site);
void remove_image_viewer_windows(SiteServices& site);

// Has the viewer module's insertion wizard show its page in a window over `parent`, and the
// property sheet enable the viewer's input and output page as the wizard's page; false (with the
// reason in `problem`) when the module or its wizard entry cannot be found.
bool install_picture_wizard(QWidget* parent = nullptr, QString* problem = nullptr);

}  // namespace desk
