// The header and footer dialog over its model: tabs for the header, the footer and (with a
// different first page) the first page's two, three part edits, the field buttons, font and
// picture buttons, the page options and the first page number. OK writes the page model as one
// undo step.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTextEdit;
class QToolButton;
class CHeaderFooterDlg;
class docDocument;

namespace desk {

class CHeaderFooterView : public QDialog {
  Q_OBJECT
 public:
  CHeaderFooterView(docDocument& document, QWidget* parent = nullptr);
  ~CHeaderFooterView() override;

  CHeaderFooterDlg& model() { return *model_; }
  void accept() override;

  QTabBar* tabs = nullptr;
  std::array<QTextEdit*, 3> parts{};
  // In the order of the field texts of the string resources: file name, path, page number,
  // page count, print date and time, file date and time.
  std::array<QToolButton*, 8> fields{};
  QPushButton* font = nullptr;
  QPushButton* picture = nullptr;
  QCheckBox* different_first_page = nullptr;
  QCheckBox* frame_body = nullptr;
  QCheckBox* frame_header = nullptr;
  QCheckBox* frame_footer = nullptr;
  QCheckBox* full_width = nullptr;
  QSpinBox* first_page = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The model's page values from the controls.
  void take_controls();
  // The tab bar, the checks and the three edits from the model.
  void show_model();
  void show_part(int part);
  void part_edited(int part);
  void part_selection_moved(int part);
  void make_current(int part);
  void select_tab(int index);
  void focus_current();
  void choose_picture();

  std::unique_ptr<CHeaderFooterDlg> model_;
  std::array<QString, 3> shown_;
  int current_part_ = 0;
  bool showing_ = false;
};

// Runs the dialog on the worksheet's page model; true on OK, which recorded one undo step.
bool run_header_footer_dialog(QWidget* parent, docDocument& document);

}  // namespace desk
