// The clipboard's pictures for hosted controls over the system clipboard: a bitmap block put
// there becomes the clipboard's image, and the clipboard's image (whatever program put it there)
// comes back as a 24-bit block. Offered in the program's application host; a hosted image viewer
// reaches it through its container site.
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>

#include "platform/picture_clipboard.h"

class SiteServices;

namespace desk {

// The picture of a packed bitmap block (no length prefix); a null image when it is none.
QImage image_of_bitmap_block(const std::vector<uint8_t>& block);
// The image as a 24-bit block (blue, green, red; rows bottom-up); empty for a null image.
std::vector<uint8_t> bitmap_block_of_image(const QImage& image);

ts::ComPtr<IPictureClipboard> make_picture_clipboard();
void install_picture_clipboard(SiteServices& site);
void remove_picture_clipboard(SiteServices& site);

}  // namespace desk
