#include "desktop/spreadsheet_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>

#include <functional>

#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"
#include "spreadsheet/excel_ctrl.h"
#include "spreadsheet/excel_wizard.h"

namespace desk {
namespace {

QString spreadsheet_qs(const std::string& s) { return QString::fromStdString(s); }

// A page whose Next or Finish follows a test of the sheet.
class SpreadsheetWizardPage final : public QWizardPage {
 public:
  explicit SpreadsheetWizardPage(std::function<bool()> ready) : ready_(std::move(ready)) {}
  bool isComplete() const override { return !ready_ || ready_(); }
  void changed() { Q_EMIT completeChanged(); }

 private:
  std::function<bool()> ready_;
};

// "Name (*.a;*.b)|*.a;*.b|...||" as a Qt filter.
QString spreadsheet_filter(const std::string& text) {
  QStringList parts = spreadsheet_qs(text).split('|', Qt::SkipEmptyParts);
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i].section('(', 0, 0).trimmed() + " (" + parts[i + 1].replace(';', ' ') + ")";
  return filters.join(";;");
}

}  // namespace

ExcelWizardSheet::ExcelWizardSheet(spreadsheet::ExcelWizardModel& model, QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(spreadsheet_qs(spreadsheet::excel_string(spreadsheet::IDS_WIZARD)));
  auto* first = new SpreadsheetWizardPage([this] {
    return model_.FirstPageButtons() == spreadsheet::ExcelWizardModel::Buttons::next;
  });
  first_ = first;
  first->setTitle(tr("Workbook"));
  new_ = new QRadioButton(tr("A new workbook"));
  existing_ = new QRadioButton(tr("An existing workbook"));
  (model_.existing ? existing_ : new_)->setChecked(true);
  file_ = new QLineEdit(spreadsheet_qs(model_.file_name));
  file_->setMaxLength(255);
  browse_ = new QPushButton(tr("Browse..."));
  icon_ = new QCheckBox(tr("Show as an icon"));
  icon_->setChecked(model_.icon);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(file_);
  file_row->addWidget(browse_);
  auto* first_layout = new QVBoxLayout(first);
  first_layout->addWidget(new_);
  first_layout->addWidget(existing_);
  first_layout->addLayout(file_row);
  first_layout->addWidget(icon_);
  connect(new_, &QRadioButton::toggled, this, [this] { first_page_changed(); });
  connect(existing_, &QRadioButton::toggled, this, [this] { first_page_changed(); });
  connect(file_, &QLineEdit::textChanged, this, [this] { first_page_changed(); });
  connect(icon_, &QCheckBox::toggled, this, [this](bool on) { model_.icon = on; });
  connect(browse_, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(
        this, spreadsheet_qs(spreadsheet::excel_string(spreadsheet::IDS_OPEN_TITLE)), file_->text(),
        spreadsheet_filter(spreadsheet::excel_string(spreadsheet::IDS_FILE_FILTER)));
    if (!path.isEmpty()) file_->setText(path);
  });
  addPage(first);

  auto* second = new QWizardPage;
  second->setTitle(tr("Inputs and outputs"));
  model_.InitSecondPage();
  const int most = model_.in_dataflow_program ? 4 : static_cast<int>(spreadsheet::kMaxRangeCount);
  auto make_box = [most](uint32_t value) {
    auto* box = new QSpinBox;
    box->setRange(0, most);
    box->setValue(static_cast<int>(value));
    return box;
  };
  inputs_ = make_box(model_.count(spreadsheet::INPUT_ARRAY));
  outputs_ = make_box(model_.count(spreadsheet::OUTPUT_ARRAY));
  input_grid_ = new QTableWidget(0, 1);
  output_grid_ = new QTableWidget(0, 1);
  for (QTableWidget* grid : {input_grid_, output_grid_}) {
    grid->setHorizontalHeaderLabels({tr("Range")});
    grid->horizontalHeader()->setStretchLastSection(true);
  }
  auto* form = new QFormLayout(second);
  form->addRow(tr("Inputs:"), inputs_);
  form->addRow(input_grid_);
  form->addRow(tr("Outputs:"), outputs_);
  form->addRow(output_grid_);
  connect(inputs_, &QSpinBox::valueChanged, this, [this] { count_changed(spreadsheet::INPUT_ARRAY, inputs_); });
  connect(outputs_, &QSpinBox::valueChanged, this, [this] { count_changed(spreadsheet::OUTPUT_ARRAY, outputs_); });
  for (const auto& pair : {std::pair{spreadsheet::INPUT_ARRAY, input_grid_}, std::pair{spreadsheet::OUTPUT_ARRAY, output_grid_}}) {
    const spreadsheet::WHICHARRAY which = pair.first;
    QTableWidget* grid = pair.second;
    connect(grid, &QTableWidget::cellChanged, this, [this, which, grid](int row, int) {
      if (!filling_) model_.SetRangeText(which, static_cast<size_t>(row), grid->item(row, 0)->text().toStdString());
    });
  }
  addPage(second);
  show_grid(spreadsheet::INPUT_ARRAY);
  show_grid(spreadsheet::OUTPUT_ARRAY);
  first_page_changed();
}

void ExcelWizardSheet::first_page_changed() {
  model_.existing = existing_->isChecked();
  model_.SetFileName(file_->text().toStdString());
  file_->setEnabled(model_.FileNameEnabled());
  browse_->setEnabled(model_.FileNameEnabled());
  static_cast<SpreadsheetWizardPage*>(first_)->changed();
}

void ExcelWizardSheet::count_changed(int which, QSpinBox* box) {
  const auto kind = static_cast<spreadsheet::WHICHARRAY>(which);
  std::string message;
  if (!model_.SetCount(kind, std::to_string(box->value()), message)) {
    const QSignalBlocker quiet(box);
    box->setValue(static_cast<int>(model_.count(kind)));
    return;
  }
  show_grid(which);
}

void ExcelWizardSheet::show_grid(int which) {
  const auto kind = static_cast<spreadsheet::WHICHARRAY>(which);
  QTableWidget* grid = kind == spreadsheet::INPUT_ARRAY ? input_grid_ : output_grid_;
  const spreadsheet::RangeGrid& rows = model_.grid(kind);
  filling_ = true;
  grid->setRowCount(static_cast<int>(rows.texts.size()));
  QStringList headers;
  for (size_t i = 0; i < rows.texts.size(); ++i) {
    headers << spreadsheet_qs(rows.headers[i]);
    grid->setItem(static_cast<int>(i), 0, new QTableWidgetItem(spreadsheet_qs(rows.texts[i])));
  }
  grid->setVerticalHeaderLabels(headers);
  filling_ = false;
}

bool ExcelWizardSheet::validateCurrentPage() {
  if (currentPage() == first_) return model_.FirstPageButtons() == spreadsheet::ExcelWizardModel::Buttons::next;
  return true;
}

void install_spreadsheet_dialogs(SiteServices& site, QWidget* parent) {
  spreadsheet::SpreadsheetWindows windows;
  windows.wizard = [parent](spreadsheet::ExcelWizardModel& model) {
    ExcelWizardSheet sheet(model, parent);
    return sheet.exec() == QDialog::Accepted;
  };
  windows.save_workbook = [parent](const char* filter, std::string& path) {
    const QString chosen = QFileDialog::getSaveFileName(parent, QObject::tr("Save Workbook"), QString(),
                                                        spreadsheet_filter(filter));
    path = chosen.toStdString();
    return !chosen.isEmpty();
  };
  site.offer(spreadsheet::SpreadsheetWindows::iid, lwfc::make_service_table(std::move(windows)).Get());
}

}  // namespace desk
