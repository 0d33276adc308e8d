#include "desktop/file_wizard_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWizardPage>

#include "desktop/data_file_dialogs.h"
#include "platform/module.h"
#include "fileio/file_dialog.h"
#include "fileio/file_wizard_steps.h"

namespace desk {

namespace {

QString from_std(const std::string& text) { return QString::fromStdString(text); }

// The window the wizards are shown over (gone with it).
QPointer<QWidget>& file_wizard_parent() {
  static QPointer<QWidget> parent;
  return parent;
}

bool show_file_wizard(void* /*context*/, fileio::FileWizardSteps& steps) {
  FileWizardDialog dialog(steps, file_wizard_parent().data());
  return dialog.exec() == QDialog::Accepted;
}

fileio::FileDialogAnswer show_file_dialog(void* /*context*/, const fileio::FileDialogRequest& request) {
  return run_data_file_dialog(file_wizard_parent().data(), request);
}

bool ask_file_question(void* /*context*/, const std::string& text) {
  return ask_data_file_question(file_wizard_parent().data(), text);
}

}  // namespace

FileWizardDialog::FileWizardDialog(fileio::FileWizardSteps& steps, QWidget* parent)
    : QWizard(parent), steps_(steps) {
  setWindowTitle(tr("Wizard"));
  setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  choose_file = [this](bool save) {
    return save ? QFileDialog::getSaveFileName(this, tr("File Output"), file_name_->text())
                : QFileDialog::getOpenFileName(this, tr("File Input"), file_name_->text());
  };
  if (steps_.asks_read_or_write()) setPage(kReadOrWritePage, make_read_or_write_page());
  setPage(kOptionsPage, make_options_page());
  setPage(kRangePage, make_range_page());
}

QWizardPage* FileWizardDialog::make_read_or_write_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("Read or write"));
  auto* layout = new QVBoxLayout(page);
  read_ = new QRadioButton(tr("&Read from a file"));
  write_ = new QRadioButton(tr("&Write to a file"));
  (steps_.write_chosen() ? write_ : read_)->setChecked(true);
  layout->addWidget(read_);
  layout->addWidget(write_);
  return page;
}

QWizardPage* FileWizardDialog::make_options_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("File and format"));
  // Finish is offered here too: the range then stays as the filter has it.
  page->setFinalPage(true);
  auto* form = new QFormLayout(page);
  file_name_ = new QLineEdit;
  auto* browse_button = new QPushButton(tr("B&rowse..."));
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(file_name_);
  name_row->addWidget(browse_button);
  // The wizard's own buttons take Alt+F (Finish) and Alt+B (Back).
  auto* name_label = new QLabel(tr("F&ile:"));
  name_label->setBuddy(file_name_);
  form->addRow(name_label, name_row);
  formats_ = new QComboBox;
  form->addRow(tr("F&ormat:"), formats_);
  decimal_comma_ = new QCheckBox(tr("&Decimal comma"));
  relative_name_ = new QCheckBox(tr("Keep the file name relative to the &worksheet"));
  form->addRow(decimal_comma_);
  form->addRow(relative_name_);
  connect(browse_button, &QPushButton::clicked, this, [this] { browse(); });
  connect(formats_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    steps_.select_format(index);
    decimal_comma_->setEnabled(steps_.decimal_comma_enabled());
  });
  return page;
}

QWizardPage* FileWizardDialog::make_range_page() {
  auto* page = new QWizardPage;
  page->setTitle(tr("Range of data"));
  page->setFinalPage(true);
  auto* layout = new QVBoxLayout(page);
  range_kinds_ = new QStackedWidget;
  layout->addWidget(range_kinds_);

  auto* numbers = new QWidget;
  auto* form = new QFormLayout(numbers);
  const char* labels[4] = {"Start &row:", "&End row:", "Start &column:", "E&nd column:"};
  for (int i = 0; i < 4; ++i) {
    spins_[i] = new QSpinBox;
    spins_[i]->setRange(1, 10000);
    form->addRow(tr(labels[i]), spins_[i]);
  }
  to_last_row_ = new QCheckBox(tr("To the &last row"));
  to_last_column_ = new QCheckBox(tr("To the last c&olumn"));
  form->addRow(to_last_row_);
  form->addRow(to_last_column_);
  connect(to_last_row_, &QCheckBox::toggled, this, [this](bool on) { end_row()->setEnabled(!on); });
  connect(to_last_column_, &QCheckBox::toggled, this, [this](bool on) { end_column()->setEnabled(!on); });
  range_kinds_->addWidget(numbers);

  auto* workbook = new QWidget;
  auto* sheet_form = new QFormLayout(workbook);
  sheets_ = new QComboBox;
  range_text_ = new QLineEdit;
  sheet_form->addRow(tr("&Sheet:"), sheets_);
  sheet_form->addRow(tr("&Range:"), range_text_);
  connect(sheets_, &QComboBox::activated, this, [this](int index) {
    steps_.select_sheet(index);
    range_text_->setText(from_std(steps_.range_text()));
  });
  range_kinds_->addWidget(workbook);
  return page;
}

void FileWizardDialog::initializePage(int id) {
  if (id == kOptionsPage) {
    steps_.open_options();
    const QSignalBlocker quiet(formats_);
    formats_->clear();
    for (const std::string& text : steps_.formats()) formats_->addItem(from_std(text));
    formats_->setCurrentIndex(steps_.format_index());
    file_name_->setText(from_std(steps_.file_name()));
    decimal_comma_->setChecked(steps_.decimal_comma());
    decimal_comma_->setEnabled(steps_.decimal_comma_enabled());
    relative_name_->setChecked(steps_.relative_name());
  } else if (id == kRangePage) {
    steps_.open_range();
    const bool workbook = steps_.spreadsheet_range();
    range_kinds_->setCurrentIndex(workbook ? 1 : 0);
    if (workbook) {
      sheets_->clear();
      for (const std::string& sheet : steps_.sheets()) sheets_->addItem(from_std(sheet));
      range_text_->setText(from_std(steps_.range_text()));
    } else {
      const fileio::FileWizardRange range = steps_.range();
      const int32_t values[4] = {range.start_row, range.end_row, range.start_column, range.end_column};
      for (int i = 0; i < 4; ++i) spins_[i]->setValue(values[i]);
      to_last_row_->setChecked(range.to_last_row);
      to_last_column_->setChecked(range.to_last_column);
      end_row()->setEnabled(!range.to_last_row);
      end_column()->setEnabled(!range.to_last_column);
    }
  }
  QWizard::initializePage(id);
}

void FileWizardDialog::browse() {
  const QString chosen = choose_file(!steps_.reads());
  if (!chosen.isEmpty()) file_name_->setText(chosen);
}

bool FileWizardDialog::take_options() {
  steps_.set_file_name(file_name_->text().trimmed().toStdString());
  steps_.set_decimal_comma(decimal_comma_->isChecked());
  steps_.set_relative_name(relative_name_->isChecked());
  if (steps_.options_complete()) return true;
  warn(tr("Enter the name of the file."));
  return false;
}

bool FileWizardDialog::take_range() {
  if (steps_.spreadsheet_range()) {
    steps_.set_range_text(range_text_->text().trimmed().toStdString());
    return true;
  }
  const fileio::FileWizardRange range{start_row()->value(),    end_row()->value(),      start_column()->value(),
                                      end_column()->value(),   to_last_row_->isChecked(), to_last_column_->isChecked()};
  std::string refusal;
  if (steps_.take_range(range, refusal)) return true;
  warn(from_std(refusal));
  return false;
}

bool FileWizardDialog::validateCurrentPage() {
  switch (currentId()) {
    case kReadOrWritePage:
      steps_.choose_write(write_->isChecked());
      return true;
    case kOptionsPage:
      return take_options();
    case kRangePage:
      return take_range();
    default:
      return true;
  }
}

bool install_file_wizards(HMODULE module, QWidget* parent) {
  const auto set_view = ts::module_symbol<fileio::SetFileWizardViewEntry>(module, fileio::kFileWizardViewEntry);
  const auto set_dialogs = ts::module_symbol<fileio::SetFileDialogsEntry>(module, fileio::kFileDialogsEntry);
  if (set_view == nullptr || set_dialogs == nullptr) return false;
  file_wizard_parent() = parent;
  set_view(&show_file_wizard, nullptr);
  set_dialogs(&show_file_dialog, &ask_file_question, nullptr);
  return true;
}

}  // namespace desk
