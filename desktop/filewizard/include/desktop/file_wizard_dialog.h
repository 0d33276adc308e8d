// The file components' insertion wizard: read or write (the read-or-write wizard only), the
// file with its format and options, and the range of data, over the wizard's steps.
// install_file_wizards() has the data module's file wizards show it.
#pragma once

#include <QWizard>

#include <functional>

#include "platform/module.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace fileio {
class FileWizardSteps;
}

namespace desk {

class FileWizardDialog final : public QWizard {
  Q_OBJECT

 public:
  enum PageId { kReadOrWritePage = 0, kOptionsPage = 1, kRangePage = 2 };

  explicit FileWizardDialog(fileio::FileWizardSteps& steps, QWidget* parent = nullptr);
  bool validateCurrentPage() override;
  void initializePage(int id) override;

  QRadioButton* read_choice() const { return read_; }
  QRadioButton* write_choice() const { return write_; }
  QComboBox* formats() const { return formats_; }
  QLineEdit* file_name() const { return file_name_; }
  QCheckBox* decimal_comma() const { return decimal_comma_; }
  QCheckBox* relative_name() const { return relative_name_; }
  QSpinBox* start_row() const { return spins_[0]; }
  QSpinBox* end_row() const { return spins_[1]; }
  QSpinBox* start_column() const { return spins_[2]; }
  QSpinBox* end_column() const { return spins_[3]; }
  QCheckBox* to_last_row() const { return to_last_row_; }
  QCheckBox* to_last_column() const { return to_last_column_; }
  QComboBox* sheets() const { return sheets_; }
  QLineEdit* range_text() const { return range_text_; }
  // Warnings go through this (tests replace it); Browse asks `choose_file` (empty: cancelled).
  std::function<void(const QString&)> warn;
  std::function<QString(bool save)> choose_file;

 private:
  QWizardPage* make_read_or_write_page();
  QWizardPage* make_options_page();
  QWizardPage* make_range_page();
  void browse();
  bool take_options();
  bool take_range();

  fileio::FileWizardSteps& steps_;
  QRadioButton* read_ = nullptr;
  QRadioButton* write_ = nullptr;
  QComboBox* formats_ = nullptr;
  QLineEdit* file_name_ = nullptr;
  QCheckBox* decimal_comma_ = nullptr;
  QCheckBox* relative_name_ = nullptr;
  QStackedWidget* range_kinds_ = nullptr;
  QSpinBox* spins_[4] = {};
  QCheckBox* to_last_row_ = nullptr;
  QCheckBox* to_last_column_ = nullptr;
  QComboBox* sheets_ = nullptr;
  QLineEdit* range_text_ = nullptr;
};

// Has the data module's file wizards show their pages in this window, parented to `parent`, and
// its components ask with this program's file dialog and question box; false when the module has
// no wizard entry.
bool install_file_wizards(HMODULE module, QWidget* parent);

}  // namespace desk
