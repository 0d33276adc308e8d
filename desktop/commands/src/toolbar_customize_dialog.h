#pragma once
// The customise dialog of a toolbar: the buttons it can hold beside the ones it shows; Add,
// Remove, Move Up, Move Down and Reset edit a ToolbarLayout; Help opens the window's help page.
#include <QDialog>

#include <functional>
#include <span>

#include "desktop/toolbar_layout.h"

class QListWidget;
class QPushButton;

namespace desk {

class ToolbarCustomizeDialog : public QDialog {
  Q_OBJECT

 public:
  // `label` names a button (command or control) in the lists.
  ToolbarCustomizeDialog(const QString& title, std::span<const int> available, std::vector<int> current,
                         std::function<QString(int)> label, QWidget* parent = nullptr);

  const ToolbarLayout& layout() const { return layout_; }
  QListWidget* available_list() const { return available_; }
  QListWidget* current_list() const { return current_; }
  QPushButton* help_button() const { return help_; }

  void add_selected();
  void remove_selected();
  void move_selected(int step);
  void reset();

 private:
  void refill(int current_row);

  ToolbarLayout layout_;
  std::function<QString(int)> label_;
  QListWidget* available_ = nullptr;
  QListWidget* current_ = nullptr;
  QPushButton* help_ = nullptr;
};

}  // namespace desk
