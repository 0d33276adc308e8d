#pragma once
// The font of dialogs: the application's default font at a given size.
#include <QFont>

QT_BEGIN_NAMESPACE
class QPaintDevice;
QT_END_NAMESPACE

namespace desk {

// The application's default family at `tenths` of a point on `device` (96 dots per inch when
// none): pixel size tenths * dpi / 720 rounded, normal weight, upright, not underlined or struck.
QFont GetSystemLogfont(const QPaintDevice* device, int tenths);

}  // namespace desk
