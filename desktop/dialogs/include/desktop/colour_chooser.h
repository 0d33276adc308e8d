// The worksheet's colour box: the colour dialog titled by the kind of colour being chosen, with
// the custom colours kept for the life of the program and a Default button.
#pragma once

#include <QColorDialog>
#include <cstdint>

class QPushButton;

namespace desk {

class CColorChooserDlg : public QColorDialog {
  Q_OBJECT
 public:
  // `kind`: 0 background, 1 text, 2 equation, 3 annotation, 4 highlight; any other kind keeps
  // the dialog's own title. `colour` is a colour value with red in the low byte.
  CColorChooserDlg(int kind, uint32_t colour, QWidget* parent = nullptr);

  bool default_pressed() const { return default_pressed_; }
  QPushButton* default_button = nullptr;

 private:
  bool default_pressed_ = false;
};

// Runs the colour box on `colour` (red in the low byte, flag bits on top). A changed colour is
// stored with the palette flag; `is_default` tells whether the Default button ended the box.
// True when the colour changed or the default was asked for.
bool choose_color(QWidget* parent, int kind, uint32_t& colour, bool& is_default);

// Colour values (red in the low byte) and Qt colours.
QColor qcolour_of_value(uint32_t colour);
uint32_t value_of_qcolour(const QColor& colour);

}  // namespace desk
