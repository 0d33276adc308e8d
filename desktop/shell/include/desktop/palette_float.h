// The floating math palettes without windows: where a palette first floats, how far a floating
// palette may be moved off the work area, which palettes may dock at all, and what the settings
// keep of each (floating or docked, shown, position).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QSettings;

namespace desk {

// Pixels of a floating palette that always stay inside the work area.
inline constexpr int kPaletteVisibleMargin = 10;
// A palette docks only with at most this many buttons, each narrower than the width below.
inline constexpr int kDockablePaletteButtons = 16;
inline constexpr int kDockablePaletteButtonWidth = 25;

// The first floating place of the palette in slot `slot`: 300 pixels left of the work area's
// right edge and 128 below its top, each further slot 12 pixels right and 16 lower.
QPoint palette_float_origin(int slot, const QRect& work_area);
// Where the palette in slot `slot` floats the first time: its origin, moved in just enough that
// the whole palette of `size` (its frame included) lies on the work area.
QPoint palette_first_place(int slot, const QSize& size, const QRect& work_area);
// Where a palette of `size` asked to stand at `wanted` stands: moved just enough that at least
// 10 pixels of it lie inside the work area on each axis.
QPoint keep_palette_visible(const QPoint& wanted, const QSize& size, const QRect& work_area);
// Whether a palette with this many buttons, the widest this wide, may dock.
bool palette_can_dock(int buttons, int widest_button);

class PaletteFloatModel {
 public:
  struct Entry {
    QString name;  // settings name
    bool dockable = true;
    bool floating = false;
    bool shown = false;
    bool placed = false;  // `position` is one the palette had
    QPoint position;
  };

  explicit PaletteFloatModel(std::vector<QString> names);

  int count() const { return static_cast<int>(entries_.size()); }
  const Entry& entry(int i) const { return entries_.at(static_cast<size_t>(i)); }

  // A palette that may not dock floats from now on.
  void set_dockable(int i, bool dockable);
  void set_shown(int i, bool shown);
  // Floats the palette: at the place it had, else wholly on the work area at its slot's
  // origin; the place it takes.
  QPoint float_palette(int i, const QSize& size, const QRect& work_area);
  // Docks the palette; false when it can only float.
  bool dock(int i);
  // Floating to docked or back (a double click on the palette); whether it floats afterwards.
  bool toggle(int i, const QSize& size, const QRect& work_area);
  // The user moved the floating palette: the place it keeps.
  QPoint moved(int i, const QPoint& to, const QSize& size, const QRect& work_area);

  // Under "Palettes/<name>/": "Floating", "Shown", "Position".
  void save(QSettings& settings) const;
  // What `save` wrote; values of the wrong kind are passed over, positions brought back into
  // the work area.
  void restore(QSettings& settings, const QRect& work_area);

 private:
  Entry& at(int i) { return entries_.at(static_cast<size_t>(i)); }
  std::vector<Entry> entries_;
};

}  // namespace desk
