// Toolbar and menu images: the desktop's icon theme (Adwaita where the desktop names none), then
// the program's own SVG images, then a small badge drawn with the command's initials.
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>

#include <mutex>

#include "desktop/command_ui.h"

// The resources of a static library are registered by hand (outside any namespace).
static void init_command_icon_resources() { Q_INIT_RESOURCE(command_icons); }

namespace desk {

namespace {

constexpr int kSizes[] = {16, 24, 32};

// The theme used where the platform names none (no desktop running) and for names the desktop's
// own theme lacks; the program's packages install it.
constexpr const char* kBaseTheme = "Adwaita";

void prepare_icons() {
  static std::once_flag once;
  std::call_once(once, [] {
    init_command_icon_resources();
    // Platforms without a desktop theme (offscreen, bare X) search no data folders for themes.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
      const QString icons = data + QStringLiteral("/icons");
      if (!paths.contains(icons)) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
      QIcon::setThemeName(QString::fromLatin1(kBaseTheme));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
      QIcon::setFallbackThemeName(QString::fromLatin1(kBaseTheme));
  });
}

QString own_icon_path(const QString& name) { return QStringLiteral(":/command-icons/") + name + QStringLiteral(".svg"); }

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

QString image_name(const CommandInfo& info) {
  return QString::fromUtf8(info.image.data(), static_cast<qsizetype>(info.image.size()));
}

}  // namespace

CommandIconSource command_icon_source(const CommandInfo& info) {
  if (info.image.empty()) return CommandIconSource::none;
  prepare_icons();
  const QString name = image_name(info);
  if (QIcon::hasThemeIcon(name)) return CommandIconSource::theme;
  if (QFile::exists(own_icon_path(name))) return CommandIconSource::own;
  return CommandIconSource::badge;
}

QIcon command_icon(const CommandInfo& info) {
  switch (command_icon_source(info)) {
    case CommandIconSource::none:
      return {};
    case CommandIconSource::theme:
      return QIcon::fromTheme(image_name(info));
    case CommandIconSource::own:
      return QIcon(own_icon_path(image_name(info)));
    case CommandIconSource::badge:
      break;
  }
  return drawn_icon(info);
}

}  // namespace desk
