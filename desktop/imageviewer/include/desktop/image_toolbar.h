// The image viewer's floating tool bar: four bars of buttons for the viewer's commands (zoom,
// orientation, grey window and picture, mouse tools) and two read-out bars for the position and
// colour of the pixel under the mouse. The buttons' enabled and checked states follow the viewer
// through the state function it is given. It comes back where the user last left it.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QLineEdit;
class QTimer;
class QToolBar;

namespace desk {

// A command's state as the viewer tells it: false for a command it does not know.
using ToolbarCommandStateFn = std::function<bool(uint32_t id, bool& enabled, bool& checked)>;

class ImageToolBar : public QWidget {
  Q_OBJECT
 public:
  explicit ImageToolBar(QWidget* parent = nullptr);
  const std::array<QLineEdit*, 5>& fields() const { return fields_; }
  // Bars 1 to 4 hold the buttons, 5 the position and 6 the colour read-out.
  const std::array<QToolBar*, 6>& bars() const { return bars_; }
  // The button of a command; null when no bar has one.
  QAction* action(uint32_t id) const;
  void set_command_states(ToolbarCommandStateFn states);
  // The first time a tool bar is shown in the process, it starts at the centre of `owner`'s
  // client area; later it comes back where it was left.
  void place_first_over(const QWidget* owner);

 public Q_SLOTS:
  // The pixel under the mouse: position word (row high, column low) and colour 0x00BBGGRR.
  void feedback(uint32_t position, uint32_t colour);
  // Asks the viewer which buttons are enabled and checked now.
  void refresh_states();

 Q_SIGNALS:
  void command(uint32_t id);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void add_readout(QToolBar* bar, const char* label, int width, QLineEdit*& field);

  std::array<QToolBar*, 6> bars_{};
  std::array<QLineEdit*, 5> fields_{};
  ToolbarCommandStateFn states_;
  QTimer* refresh_timer_ = nullptr;
};

}  // namespace desk
