#include "desktop/palette_float.h"

#include <QSettings>
#include <QVariant>
#include <algorithm>

namespace desk {

namespace {
QString palette_key(const QString& name, const char* value) {
  return QStringLiteral("Palettes/") + name + QLatin1Char('/') + QLatin1String(value);
}
}  // namespace

QPoint palette_float_origin(int slot, const QRect& work_area) {
  return {work_area.x() + work_area.width() - 300 + 12 * slot, work_area.y() + 128 + 16 * slot};
}

QPoint palette_first_place(int slot, const QSize& size, const QRect& work_area) {
  const QPoint origin = palette_float_origin(slot, work_area);
  const int x = std::max(work_area.left(), std::min(origin.x(), work_area.right() + 1 - size.width()));
  const int y = std::max(work_area.top(), std::min(origin.y(), work_area.bottom() + 1 - size.height()));
  return {x, y};
}

QPoint keep_palette_visible(const QPoint& wanted, const QSize& size, const QRect& work_area) {
  const int right = work_area.x() + work_area.width();
  const int bottom = work_area.y() + work_area.height();
  const int x = std::max(std::min(wanted.x(), right - kPaletteVisibleMargin),
                         work_area.x() + kPaletteVisibleMargin - std::max(size.width(), 0));
  const int y = std::max(std::min(wanted.y(), bottom - kPaletteVisibleMargin),
                         work_area.y() + kPaletteVisibleMargin - std::max(size.height(), 0));
  return {x, y};
}

bool palette_can_dock(int buttons, int widest_button) {
  return buttons <= kDockablePaletteButtons && widest_button < kDockablePaletteButtonWidth;
}

PaletteFloatModel::PaletteFloatModel(std::vector<QString> names) {
  for (QString& name : names) {
    Entry e;
    e.name = std::move(name);
    entries_.push_back(e);
  }
}

void PaletteFloatModel::set_dockable(int i, bool dockable) {
  at(i).dockable = dockable;
  if (!dockable) at(i).floating = true;
}

void PaletteFloatModel::set_shown(int i, bool shown) { at(i).shown = shown; }

QPoint PaletteFloatModel::float_palette(int i, const QSize& size, const QRect& work_area) {
  Entry& e = at(i);
  e.floating = true;
  e.position = e.placed ? keep_palette_visible(e.position, size, work_area) : palette_first_place(i, size, work_area);
  e.placed = true;
  return e.position;
}

bool PaletteFloatModel::dock(int i) {
  Entry& e = at(i);
  if (!e.dockable) return false;
  e.floating = false;
  return true;
}

bool PaletteFloatModel::toggle(int i, const QSize& size, const QRect& work_area) {
  if (entry(i).floating) {
    dock(i);
  } else {
    float_palette(i, size, work_area);
  }
  return entry(i).floating;
}

QPoint PaletteFloatModel::moved(int i, const QPoint& to, const QSize& size, const QRect& work_area) {
  Entry& e = at(i);
  e.position = keep_palette_visible(to, size, work_area);
  e.placed = true;
  return e.position;
}

void PaletteFloatModel::save(QSettings& settings) const {
  for (const Entry& e : entries_) {
    settings.setValue(palette_key(e.name, "Floating"), e.floating);
    settings.setValue(palette_key(e.name, "Shown"), e.shown);
    if (e.placed)
      settings.setValue(palette_key(e.name, "Position"), e.position);
    else
      settings.remove(palette_key(e.name, "Position"));
  }
}

void PaletteFloatModel::restore(QSettings& settings, const QRect& work_area) {
  const auto read_bool = [&settings](const QString& key, bool& out) {
    const QVariant v = settings.value(key);
    if (v.isValid() && v.canConvert<bool>()) out = v.toBool();
  };
  for (Entry& e : entries_) {
    bool floating = e.floating;
    read_bool(palette_key(e.name, "Floating"), floating);
    e.floating = floating || !e.dockable;
    read_bool(palette_key(e.name, "Shown"), e.shown);
    const QVariant position = settings.value(palette_key(e.name, "Position"));
    if (position.metaType().id() == QMetaType::QPoint) {
      e.position = keep_palette_visible(position.toPoint(), QSize(kPaletteVisibleMargin, kPaletteVisibleMargin), work_area);
      e.placed = true;
    }
  }
}

}  // namespace desk
