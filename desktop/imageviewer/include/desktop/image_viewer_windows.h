// The image viewer's windows offered to hosted viewers through their container site: the
// histogram window, the colormap dialog and the floating tool bar, each tied to the viewer that
// opened it. Offered in the program's application host. The viewer's insertion wizard shown in
// its window.
#pragma once

#include "platform/imageview_windows.h"
#include "platform/module.h"

class SiteServices;
class QWidget;

namespace desk {

ts::ComPtr<IImageviewWindows> make_image_viewer_windows();
void install_image_viewer_windows(SiteServices& site);
void remove_image_viewer_windows(SiteServices& site);

// Offers the viewer's insertion wizard the window that shows its page, over `parent`.
void install_picture_wizard(SiteServices& site, QWidget* parent);
// Has the property sheet enable the viewer's input and output page as the wizard's page, as the
// loaded viewer `module` gives it; false when the module has no such entry.
bool install_picture_page_rule(HMODULE module, QWidget* parent);

}  // namespace desk
