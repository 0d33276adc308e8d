#include "desktop/file_wizard_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWizardPage>

#include "desktop/data_file_dialogs.h"
#include "desktop/modal_dialog.h"
#include "desktop/named_widget.h"
#include "fileio/file_dialog.h"
#include "fileio/file_wizard_steps.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"

namespace desk {

namespace {

QString from_std(const std::string& text) { return QString::fromStdString(text); }

// The range page's spin boxes in the order of a range's numbers.
constexpr const char* kRangeSpins[4] = {"StartRow", "EndRow", "StartColumn", "EndColumn"};

}  // namespace

FileWizardDialog::FileWizardDialog(fileio::FileWizardSteps& steps, QWidget* parent)
    : QWizard(parent), steps_(steps) {
  setWindowTitle(tr("Wizard"));
  setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  choose_file = [this](bool save) {
    return save ? QFileDialog::getSaveFileName(this, tr("File Output"), field<QLineEdit>("FileName")->text())
                : QFileDialog::getOpenFileName(this, tr("File Input"), field<QLineEdit>("FileName")->text());
  };
  if (steps_.asks_read_or_write()) setPage(kReadOrWritePage, make_read_or_write_page());
  setPage(kOptionsPage, make_options_page());
  setPage(kRangePage, make_range_page());
}

template <class Widget>
Widget* FileWizardDialog::field(const char* name) const {
  return findChild<Widget*>(QLatin1String(name));
}

QWizardPage* FileWizardDialog::make_read_or_write_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("Read or write"));
  auto* layout = new QVBoxLayout(page);
  auto* read = named<QRadioButton>("Read", tr("&Read from a file"));
  auto* write = named<QRadioButton>("Write", tr("&Write to a file"));
  (steps_.write_chosen() ? write : read)->setChecked(true);
  layout->addWidget(read);
  layout->addWidget(write);
  return page;
}

QWizardPage* FileWizardDialog::make_options_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("File and format"));
  // Finish is offered here too: the range then stays as the filter has it.
  page->setFinalPage(true);
  auto* form = new QFormLayout(page);
  auto* file_name = named<QLineEdit>("FileName");
  auto* browse_button = new QPushButton(tr("B&rowse..."));
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(file_name);
  name_row->addWidget(browse_button);
  // The wizard's own buttons take Alt+F (Finish) and Alt+B (Back).
  auto* name_label = new QLabel(tr("F&ile:"));
  name_label->setBuddy(file_name);
  form->addRow(name_label, name_row);
  auto* formats = named<QComboBox>("Formats");
  form->addRow(tr("F&ormat:"), formats);
  auto* decimal_comma = named<QCheckBox>("DecimalComma", tr("&Decimal comma"));
  auto* relative_name = named<QCheckBox>("RelativeName", tr("Keep the file name relative to the &worksheet"));
  form->addRow(decimal_comma);
  form->addRow(relative_name);
  connect(browse_button, &QPushButton::clicked, this, [this] { browse(); });
  connect(formats, &QComboBox::currentIndexChanged, this, [this, decimal_comma](int index) {
    if (index < 0) return;
    steps_.select_format(index);
    decimal_comma->setEnabled(steps_.decimal_comma_enabled());
  });
  return page;
}

QWizardPage* FileWizardDialog::make_range_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("Range of data"));
  page->setFinalPage(true);
  auto* layout = new QVBoxLayout(page);
  auto* range_kinds = named<QStackedWidget>("RangeKinds");
  layout->addWidget(range_kinds);

  auto* numbers = new QWidget;
  auto* form = new QFormLayout(numbers);
  const char* labels[4] = {"Start &row:", "&End row:", "Start &column:", "E&nd column:"};
  for (int i = 0; i < 4; ++i) {
    auto* spin = named<QSpinBox>(kRangeSpins[i]);
    spin->setRange(1, 10000);
    form->addRow(tr(labels[i]), spin);
  }
  auto* to_last_row = named<QCheckBox>("ToLastRow", tr("To the &last row"));
  auto* to_last_column = named<QCheckBox>("ToLastColumn", tr("To the last c&olumn"));
  form->addRow(to_last_row);
  form->addRow(to_last_column);
  connect(to_last_row, &QCheckBox::toggled, this, [this](bool on) { field<QSpinBox>("EndRow")->setEnabled(!on); });
  connect(to_last_column, &QCheckBox::toggled, this, [this](bool on) { field<QSpinBox>("EndColumn")->setEnabled(!on); });
  range_kinds->addWidget(numbers);

  auto* workbook = new QWidget;
  auto* sheet_form = new QFormLayout(workbook);
  auto* sheets = named<QComboBox>("Sheets");
  auto* range_text = named<QLineEdit>("RangeText");
  sheet_form->addRow(tr("&Sheet:"), sheets);
  sheet_form->addRow(tr("&Range:"), range_text);
  connect(sheets, &QComboBox::activated, this, [this, range_text](int index) {
    steps_.select_sheet(index);
    range_text->setText(from_std(steps_.range_text()));
  });
  range_kinds->addWidget(workbook);
  return page;
}

void FileWizardDialog::initializePage(int id) {
  if (id == kOptionsPage) {
    steps_.open_options();
    auto* formats = field<QComboBox>("Formats");
    const QSignalBlocker quiet(formats);
    formats->clear();
    for (const std::string& text : steps_.formats()) formats->addItem(from_std(text));
    formats->setCurrentIndex(steps_.format_index());
    field<QLineEdit>("FileName")->setText(from_std(steps_.file_name()));
    auto* decimal_comma = field<QCheckBox>("DecimalComma");
    decimal_comma->setChecked(steps_.decimal_comma());
    decimal_comma->setEnabled(steps_.decimal_comma_enabled());
    field<QCheckBox>("RelativeName")->setChecked(steps_.relative_name());
  } else if (id == kRangePage) {
    steps_.open_range();
    const bool workbook = steps_.spreadsheet_range();
    field<QStackedWidget>("RangeKinds")->setCurrentIndex(workbook ? 1 : 0);
    if (workbook) {
      auto* sheets = field<QComboBox>("Sheets");
      sheets->clear();
      for (const std::string& sheet : steps_.sheets()) sheets->addItem(from_std(sheet));
      field<QLineEdit>("RangeText")->setText(from_std(steps_.range_text()));
    } else {
      const fileio::FileWizardRange range = steps_.range();
      const int32_t values[4] = {range.start_row, range.end_row, range.start_column, range.end_column};
      for (int i = 0; i < 4; ++i) field<QSpinBox>(kRangeSpins[i])->setValue(values[i]);
      field<QCheckBox>("ToLastRow")->setChecked(range.to_last_row);
      field<QCheckBox>("ToLastColumn")->setChecked(range.to_last_column);
      field<QSpinBox>("EndRow")->setEnabled(!range.to_last_row);
      field<QSpinBox>("EndColumn")->setEnabled(!range.to_last_column);
    }
  }
  QWizard::initializePage(id);
}

void FileWizardDialog::browse() {
  const QString chosen = choose_file(!steps_.reads());
  if (!chosen.isEmpty()) field<QLineEdit>("FileName")->setText(chosen);
}

bool FileWizardDialog::take_options() {
  steps_.set_file_name(field<QLineEdit>("FileName")->text().trimmed().toStdString());
  steps_.set_decimal_comma(field<QCheckBox>("DecimalComma")->isChecked());
  steps_.set_relative_name(field<QCheckBox>("RelativeName")->isChecked());
  if (steps_.options_complete()) return true;
  warn(tr("Enter the name of the file."));
  return false;
}

bool FileWizardDialog::take_range() {
  if (steps_.spreadsheet_range()) {
    steps_.set_range_text(field<QLineEdit>("RangeText")->text().trimmed().toStdString());
    return true;
  }
  int32_t values[4];
  for (int i = 0; i < 4; ++i) values[i] = field<QSpinBox>(kRangeSpins[i])->value();
  const fileio::FileWizardRange range{values[0], values[1], values[2], values[3],
                                      field<QCheckBox>("ToLastRow")->isChecked(),
                                      field<QCheckBox>("ToLastColumn")->isChecked()};
  std::string refusal;
  if (steps_.take_range(range, refusal)) return true;
  warn(from_std(refusal));
  return false;
}

bool FileWizardDialog::validateCurrentPage() {
  switch (currentId()) {
    case kReadOrWritePage:
      steps_.choose_write(field<QRadioButton>("Write")->isChecked());
      return true;
    case kOptionsPage:
      return take_options();
    case kRangePage:
      return take_range();
    default:
      return true;
  }
}

void install_file_wizards(SiteServices& site, QWidget* parent) {
  fileio::FileWizardWindows windows;
  windows.show_steps = modal_over<FileWizardDialog>(parent);
  site.offer(fileio::FileWizardWindows::iid, lwfc::make_service_table(std::move(windows)).Get());
}

void install_file_dialogs(SiteServices& site, QWidget* parent) {
  fileio::FileDialogs dialogs;
  dialogs.file_dialog = [parent](const fileio::FileDialogRequest& request) { return run_data_file_dialog(parent, request); };
  dialogs.ask = [parent](const std::string& text) { return ask_data_file_question(parent, text); };
  site.offer(fileio::FileDialogs::iid, lwfc::make_service_table(std::move(dialogs)).Get());
}

}  // namespace desk
