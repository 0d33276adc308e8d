// The global math styles dialog: the nine editable math styles (rename the user styles, choose
// each style's font and colour) and the worksheet's equation colour, bound to the math styles
// model. A blank name keeps the dialog open on that style.
#pragma once

#include <QDialog>

class MathStylesModel;
class docDocument;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct MathStyleFont;

namespace desk {

// A combo box of the 16 standard colours, each with its swatch.
QComboBox* make_colour_combo(QWidget* parent);
// Selects the entry of the colour (red in the low byte), none when it is no standard colour.
void select_colour(QComboBox* combo, long colour);
// The selected entry's colour, or -1.
long selected_colour(const QComboBox* combo);

// The font of one math style: family, size, bold, italic, underline and colour.
class MathStyleFontDialog : public QDialog {
  Q_OBJECT
 public:
  MathStyleFontDialog(const QString& title, const MathStyleFont& start, QWidget* parent = nullptr);
  MathStyleFont chosen() const;

  QFontComboBox* family;
  QSpinBox* points;
  QCheckBox* bold;
  QCheckBox* italic;
  QCheckBox* underline;
  QComboBox* colour;
  QDialogButtonBox* buttons;

 private:
  bool colour_changed_ = false;
};

class MathStylesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MathStylesDialog(MathStylesModel& model, QWidget* parent = nullptr);

  QComboBox* styles;
  QLineEdit* name;
  QPushButton* font;
  QComboBox* colour;
  QDialogButtonBox* buttons;

 private:
  void show_selection();
  void choose_font();
  void on_ok();
  MathStylesModel& model_;
};

// Runs the dialog modally over the worksheet; true when it was closed with OK.
bool run_math_styles(QWidget* parent, docDocument& doc);

}  // namespace desk
