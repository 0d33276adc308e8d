// The 3-D plot's Paste Special dialog: the forms the clipboard's data can take on the plot (its
// model's entries), Paste or Paste Link, and what the chosen form makes.
#pragma once

#include <QDialog>

#include <optional>

#include "plot3d/plot_paste.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace desk {

class Plot3DPasteSpecialDialog : public QDialog {
  Q_OBJECT

 public:
  explicit Plot3DPasteSpecialDialog(const plot3d::AnnotationData& data, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  QRadioButton* paste_button() const { return paste_; }
  QRadioButton* link_button() const { return link_; }
  QLabel* result() const { return result_; }
  const plot3d::PlotPasteSpecial& model() const { return model_; }

  // The dialog run over `data`: the choice, none when cancelled or nothing was chosen.
  static std::optional<plot3d::PasteSpecialChoice> ask(const plot3d::AnnotationData& data, QWidget* parent);

 private:
  void show_model();

  plot3d::PlotPasteSpecial model_;
  QListWidget* list_ = nullptr;
  QRadioButton* paste_ = nullptr;
  QRadioButton* link_ = nullptr;
  QLabel* result_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace desk
