// Toolbar images: the desktop theme's icon of the command's image name, else a small badge
// drawn with the command's initials.
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "desktop/command_ui.h"

namespace desk {

namespace {

constexpr int kSizes[] = {16, 24, 32};

// One or two letters for the badge: the first letters of the text's first two words.
QString initials(std::string_view text) {
  QString out;
  bool word_start = true;
  for (char ch : text) {
    if (ch == '&' || ch == '.') continue;
    if (ch == ' ') {
      word_start = true;
      continue;
    }
    if (word_start && out.size() < 2) out += QChar(ch);
    word_start = false;
  }
  return out.toUpper();
}

// A stable colour per image name, so that neighbouring buttons differ.
QColor badge_color(std::string_view image) {
  const size_t hash = std::hash<std::string_view>{}(image);
  return QColor::fromHsv(static_cast<int>(hash % 360), 110, 170);
}

QIcon drawn_icon(const CommandInfo& info) {
  QIcon icon;
  const QString letters = initials(info.text);
  for (int size : kSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(badge_color(info.image));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(letters.size() > 1 ? size * 9 / 20 : size * 2 / 3);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, letters);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon command_icon(const CommandInfo& info) {
  if (info.image.empty()) return {};
  const QString name = QString::fromUtf8(info.image.data(), static_cast<qsizetype>(info.image.size()));
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  return drawn_icon(info);
}

}  // namespace desk
