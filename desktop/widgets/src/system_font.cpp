#include "desktop/system_font.h"

#include <QGuiApplication>
#include <QPaintDevice>

#include <cstdlib>

namespace desk {

namespace {

// a * b / c rounded half away from zero, as the font height of a point size is.
int scaled_rounded(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

QFont GetSystemLogfont(const QPaintDevice* device, int tenths) {
  const int dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  QFont font = QGuiApplication::font();
  const int pixels = scaled_rounded(std::abs(tenths), dpi, 720);
  // 0: the default size of the family.
  if (pixels > 0) font.setPixelSize(pixels);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  return font;
}

}  // namespace desk
