// The math palettes of the main window, docked as bars or floating as tool windows of their
// own. A floating palette stays above the window that owns it: the main window, or the e-book
// or resource-centre window that became active, and its buttons act on that window's
// worksheet. Floating or docked, shown or not, and the floating places are kept in the
// settings.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/command_table.h"
#include "desktop/palette_float.h"

class QMainWindow;
class QSettings;
class QToolButton;

namespace desk {

class CommandActions;
class MathPaletteBar;
struct MathPalette;

// A palette floating on its own: a tool window holding the palette's buttons in rows.
class PaletteWindow : public QWidget {
 public:
  // The buttons of the docked `bar`, in `rows` rows; `context` gives the worksheet they act on
  // when one is pressed.
  PaletteWindow(const MathPaletteBar& bar, int rows, std::function<CommandContext()> context);
  QToolButton* button(int id) const;
  std::vector<QToolButton*> buttons() const { return buttons_; }
  // Greys the buttons while no worksheet takes edits.
  void update_states();

  // What the window reports: a double click on it, a move by the user, and its closing.
  std::function<void()> double_clicked;
  std::function<void(const QPoint&)> moved_to;
  std::function<void()> closed;

 protected:
  void mouseDoubleClickEvent(class QMouseEvent* event) override;
  void moveEvent(class QMoveEvent* event) override;
  void closeEvent(class QCloseEvent* event) override;

 private:
  std::function<CommandContext()> context_;
  std::vector<QToolButton*> buttons_;
};

class FloatingPalettes {
 public:
  // The palettes of `main`, whose commands run through `actions`; `settings` keeps their state.
  FloatingPalettes(QMainWindow& main, CommandActions& actions, QSettings& settings);
  ~FloatingPalettes();
  FloatingPalettes(const FloatingPalettes&) = delete;
  FloatingPalettes& operator=(const FloatingPalettes&) = delete;

  int count() const { return model_.count(); }
  const PaletteFloatModel& model() const { return model_; }
  MathPaletteBar* bar(int i) const { return bars_.at(static_cast<size_t>(i)); }
  PaletteWindow* window(int i) const { return windows_.at(static_cast<size_t>(i)).get(); }
  // The palette a show-or-hide command stands for (59403 the first), -1 for none.
  static int palette_of_command(int command);

  bool floating(int i) const { return model_.entry(i).floating; }
  bool visible(int i) const;
  void set_visible(int i, bool shown);
  void float_palette(int i);
  // False when the palette can only float.
  bool dock(int i);
  void toggle(int i);

  // Makes `window` (null: the main window) the owner of every floating palette; `context`
  // gives the worksheet their buttons act on while it owns them.
  void reown(QWidget* window, std::function<CommandContext()> context = {});
  QWidget* owner() const;

  void update_states();
  void save();
  // Applies what `save` kept (after the main window restored its bars).
  void restore();

 private:
  CommandContext context() const;
  QRect work_area() const;
  void show_window(int i);
  void apply_owner(int i);

  QMainWindow& main_;
  CommandActions& actions_;
  QSettings& settings_;
  PaletteFloatModel model_;
  std::vector<MathPaletteBar*> bars_;
  std::vector<std::unique_ptr<PaletteWindow>> windows_;
  QPointer<QWidget> owner_;
  std::function<CommandContext()> owner_context_;
};

}  // namespace desk
