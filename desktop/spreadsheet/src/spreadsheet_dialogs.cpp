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

#include <functional>
#include <tuple>

#include "desktop/gated_wizard_page.h"
#include "desktop/modal_dialog.h"
#include "desktop/named_widget.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"
#include "spreadsheet/excel_ctrl.h"
#include "spreadsheet/excel_wizard.h"

namespace desk {
namespace {

QString spreadsheet_qs(const std::string& s) { return QString::fromStdString(s); }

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
  const auto first_done = [this] { return model_.FirstPageButtons() == spreadsheet::ExcelWizardModel::Buttons::next; };
  auto* first = new GatedWizardPage(first_done, first_done);
  first->setTitle(tr("Workbook"));
  auto* fresh = named<QRadioButton>("NewWorkbook", tr("A new workbook"));
  auto* existing = named<QRadioButton>("ExistingWorkbook", tr("An existing workbook"));
  (model_.existing ? existing : fresh)->setChecked(true);
  auto* file = named<QLineEdit>("FileName", spreadsheet_qs(model_.file_name));
  file->setMaxLength(255);
  auto* browse = named<QPushButton>("Browse", tr("Browse..."));
  auto* icon = named<QCheckBox>("Icon", tr("Show as an icon"));
  icon->setChecked(model_.icon);
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(file);
  file_row->addWidget(browse);
  auto* first_layout = new QVBoxLayout(first);
  first_layout->addWidget(fresh);
  first_layout->addWidget(existing);
  first_layout->addLayout(file_row);
  first_layout->addWidget(icon);
  const auto first_page_changed = [this, first, existing, file, browse] {
    model_.existing = existing->isChecked();
    model_.SetFileName(file->text().toStdString());
    file->setEnabled(model_.FileNameEnabled());
    browse->setEnabled(model_.FileNameEnabled());
    first->changed();
  };
  connect(fresh, &QRadioButton::toggled, this, first_page_changed);
  connect(existing, &QRadioButton::toggled, this, first_page_changed);
  connect(file, &QLineEdit::textChanged, this, first_page_changed);
  connect(icon, &QCheckBox::toggled, this, [this](bool on) { model_.icon = on; });
  connect(browse, &QPushButton::clicked, this, [this, file] {
    const QString path = QFileDialog::getOpenFileName(
        this, spreadsheet_qs(spreadsheet::excel_string(spreadsheet::IDS_OPEN_TITLE)), file->text(),
        spreadsheet_filter(spreadsheet::excel_string(spreadsheet::IDS_FILE_FILTER)));
    if (!path.isEmpty()) file->setText(path);
  });
  addPage(first);

  auto* second = new QWizardPage;
  second->setTitle(tr("Inputs and outputs"));
  model_.InitSecondPage();
  const int most = model_.in_dataflow_program ? 4 : static_cast<int>(spreadsheet::kMaxRangeCount);
  auto* form = new QFormLayout(second);
  for (const auto& [kind, label, name] : {std::tuple{spreadsheet::INPUT_ARRAY, tr("Inputs:"), "Inputs"},
                                          std::tuple{spreadsheet::OUTPUT_ARRAY, tr("Outputs:"), "Outputs"}}) {
    const spreadsheet::WHICHARRAY which = kind;
    auto* box = named<QSpinBox>(name);
    box->setRange(0, most);
    box->setValue(static_cast<int>(model_.count(which)));
    auto* grid = new QTableWidget(0, 1);
    grid->setObjectName(QLatin1String(name) + QStringLiteral("Grid"));
    grid->setHorizontalHeaderLabels({tr("Range")});
    grid->horizontalHeader()->setStretchLastSection(true);
    form->addRow(label, box);
    form->addRow(grid);
    connect(box, &QSpinBox::valueChanged, this, [this, which, box, grid] { count_changed(which, box, grid); });
    connect(grid, &QTableWidget::cellChanged, this, [this, which, grid](int row, int) {
      if (!filling_) model_.SetRangeText(which, static_cast<size_t>(row), grid->item(row, 0)->text().toStdString());
    });
    show_grid(which, grid);
  }
  addPage(second);
  first_page_changed();
}

void ExcelWizardSheet::count_changed(int which, QSpinBox* box, QTableWidget* grid) {
  const auto kind = static_cast<spreadsheet::WHICHARRAY>(which);
  std::string message;
  if (!model_.SetCount(kind, std::to_string(box->value()), message)) {
    const QSignalBlocker quiet(box);
    box->setValue(static_cast<int>(model_.count(kind)));
    return;
  }
  show_grid(which, grid);
}

void ExcelWizardSheet::show_grid(int which, QTableWidget* grid) {
  const auto kind = static_cast<spreadsheet::WHICHARRAY>(which);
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

void install_spreadsheet_dialogs(SiteServices& site, QWidget* parent) {
  spreadsheet::SpreadsheetWindows windows;
  windows.wizard = modal_over<ExcelWizardSheet>(parent);
  windows.save_workbook = [parent](const char* filter, std::string& path) {
    const QString chosen = QFileDialog::getSaveFileName(parent, QObject::tr("Save Workbook"), QString(),
                                                        spreadsheet_filter(filter));
    path = chosen.toStdString();
    return !chosen.isEmpty();
  };
  site.offer(spreadsheet::SpreadsheetWindows::iid, lwfc::make_service_table(std::move(windows)).Get());
}

}  // namespace desk
