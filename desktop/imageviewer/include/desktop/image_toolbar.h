// The image viewer's floating tool bar: buttons for the viewer's commands and the read-out of
// the pixel under the mouse. It comes back where the user last left it.
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;

namespace desk {

class ImageToolBar : public QWidget {
  Q_OBJECT
 public:
  explicit ImageToolBar(QWidget* parent = nullptr);
  const std::array<QLineEdit*, 5>& fields() const { return fields_; }

 public Q_SLOTS:
  // The pixel under the mouse: position word (row high, column low) and colour 0x00BBGGRR.
  void feedback(uint32_t position, uint32_t colour);

 Q_SIGNALS:
  void command(uint32_t id);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::array<QLineEdit*, 5> fields_{};
};

}  // namespace desk
