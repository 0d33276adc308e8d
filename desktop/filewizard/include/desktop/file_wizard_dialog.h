// The file components' insertion wizard: read or write (the read-or-write wizard only), the
// file with its format and options, and the range of data, over the wizard's steps.
// install_file_wizards() has the data module's file wizards show it. Its fields are named Read,
// Write, FileName, Formats, DecimalComma, RelativeName, StartRow, EndRow, StartColumn,
// EndColumn, ToLastRow, ToLastColumn, Sheets and RangeText.
#pragma once

#include <QWizard>

#include <functional>


namespace fileio {
class FileWizardSteps;
}

class SiteServices;

namespace desk {

class FileWizardDialog final : public QWizard {
  Q_OBJECT

 public:
  enum PageId { kReadOrWritePage = 0, kOptionsPage = 1, kRangePage = 2 };

  explicit FileWizardDialog(fileio::FileWizardSteps& steps, QWidget* parent = nullptr);
  bool validateCurrentPage() override;
  void initializePage(int id) override;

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
  // The wizard's widget named `name`.
  template <class Widget>
  Widget* field(const char* name) const;

  fileio::FileWizardSteps& steps_;
};

// Offers the data module's file wizards (and the data tables' import and export) this window for
// their pages, parented to `parent`.
void install_file_wizards(SiteServices& site, QWidget* parent);
// Offers the file components this program's file dialog and question box, over `parent`.
void install_file_dialogs(SiteServices& site, QWidget* parent);

}  // namespace desk
