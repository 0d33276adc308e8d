#include "desktop/drawing_wizard_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWizardPage>

#include "desktop/modal_dialog.h"
#include "drawing/drawing_texts.h"
#include "drawing/drawing_wizard_steps.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"

namespace desk {
namespace drawing_wizard_view {

constexpr int kMaxPortCount = 32767;

QString from_std(const std::string& text) { return QString::fromStdString(text); }

// The first page: Next for a new drawing, Finish (reading "Next >") for a usable existing file.
class SourcePage final : public QWizardPage {
 public:
  int nextId() const override { return buttons.next ? DrawingWizardDialog::kPortsPage : -1; }
  bool isComplete() const override { return buttons.next || buttons.finish; }
  drawing::DrawingWizardStepButtons buttons;
};

// The open dialog's filter from the component's "text|pattern||" filter.
QString open_filter() {
  const QString filter = QString::fromLatin1(drawing::TEXT_FILE_FILTER);
  return filter.section(QLatin1Char('|'), 0, 0);
}

}  // namespace drawing_wizard_view

namespace dwv = drawing_wizard_view;

DrawingWizardDialog::DrawingWizardDialog(drawing::DrawingWizardSteps& steps, QWidget* parent)
    : QWizard(parent), steps_(steps) {
  setWindowTitle(QString::fromLatin1(drawing::TEXT_GENERAL));
  setOption(QWizard::NoBackButtonOnStartPage, true);
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  choose_file = [this] { return QFileDialog::getOpenFileName(this, tr("Open Document"), path_->text(), dwv::open_filter()); };
  if (steps_.kind() == drawing::DrawingWizardSheetKind::kFirst) setPage(kSourcePage, make_source_page());
  setPage(kPortsPage, make_ports_page());
}

QWizardPage* DrawingWizardDialog::make_source_page() {
  auto* page = new dwv::SourcePage;
  source_page_ = page;
  page->setTitle(tr("Drawing"));
  auto* layout = new QVBoxLayout(page);
  new_drawing_ = new QRadioButton(tr("Create a &new drawing"));
  existing_file_ = new QRadioButton(tr("Open an &existing drawing file"));
  path_ = new QLineEdit;
  browse_ = new QPushButton(tr("&Browse..."));
  path_message_ = new QLabel;
  path_message_->setWordWrap(true);
  auto* path_row = new QHBoxLayout;
  path_row->addWidget(path_);
  path_row->addWidget(browse_);
  layout->addWidget(new_drawing_);
  layout->addWidget(existing_file_);
  layout->addLayout(path_row);
  layout->addWidget(path_message_);
  layout->addStretch();
  connect(existing_file_, &QRadioButton::toggled, this, [this](bool existing) {
    path_->setEnabled(existing);
    browse_->setEnabled(existing);
    show_buttons(steps_.choose_existing(existing), false);
  });
  connect(path_, &QLineEdit::textEdited, this,
          [this](const QString& text) { show_buttons(steps_.set_path(text.toStdString()), false); });
  connect(browse_, &QPushButton::clicked, this, [this] { browse(); });
  return page;
}

QWizardPage* DrawingWizardDialog::make_ports_page() {
  auto* page = new QWizardPage;
  page->setTitle(steps_.kind() == drawing::DrawingWizardSheetKind::kFirst ? tr("Inputs and outputs")
                                                                           : tr("Relationships"));
  page->setFinalPage(true);
  auto* layout = new QGridLayout(page);
  const char* titles[2] = {"&Inputs:", "&Outputs:"};
  const char* headers[2] = {"Input", "Output"};
  for (int side = 0; side < 2; ++side) {
    const bool outputs = side == 1;
    counts_[side] = new QSpinBox;
    counts_[side]->setRange(0, dwv::kMaxPortCount);
    auto* label = new QLabel(tr(titles[side]));
    label->setBuddy(counts_[side]);
    grids_[side] = new QTableWidget(0, 1);
    grids_[side]->setHorizontalHeaderLabels({tr(headers[side])});
    grids_[side]->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(label, 0, side * 2);
    layout->addWidget(counts_[side], 0, side * 2 + 1);
    layout->addWidget(grids_[side], 1, side * 2, 1, 2);
    connect(counts_[side], &QSpinBox::valueChanged, this, [this, outputs](int n) { count_edited(outputs, n); });
  }
  return page;
}

void DrawingWizardDialog::initializePage(int id) {
  if (id == kSourcePage) {
    const drawing::DrawingWizardStepButtons buttons = steps_.open_first();
    {
      const QSignalBlocker quiet(existing_file_);
      (steps_.existing_chosen() ? existing_file_ : new_drawing_)->setChecked(true);
    }
    path_->setText(dwv::from_std(steps_.path()));
    path_->setEnabled(existing_file_->isChecked());
    browse_->setEnabled(existing_file_->isChecked());
    show_buttons(buttons, false);
  } else if (id == kPortsPage) {
    steps_.open_ports();
    for (int side = 0; side < 2; ++side) {
      const QSignalBlocker quiet(counts_[side]);
      counts_[side]->setValue(steps_.port_count(side == 1));
    }
    fill_grids();
    warn_pending();
  }
  QWizard::initializePage(id);
}

void DrawingWizardDialog::show_buttons(const drawing::DrawingWizardStepButtons& buttons, bool boxed) {
  auto* page = static_cast<dwv::SourcePage*>(source_page_);
  page->buttons = buttons;
  page->setButtonText(QWizard::FinishButton, dwv::from_std(buttons.finish_text));
  // Has the wizard ask the page again which buttons it offers.
  page->setFinalPage(!buttons.next);
  Q_EMIT page->completeChanged();
  const QString message = dwv::from_std(steps_.take_message());
  path_message_->setText(message);
  if (boxed && !message.isEmpty()) warn(message);
}

void DrawingWizardDialog::browse() {
  const QString chosen = choose_file();
  if (chosen.isEmpty()) return;
  path_->setText(chosen);
  show_buttons(steps_.set_path(chosen.toStdString()), true);
}

void DrawingWizardDialog::count_edited(bool outputs, int count) {
  take_names();
  if (!steps_.set_port_count(outputs, count)) {
    const QSignalBlocker quiet(counts_[outputs ? 1 : 0]);
    counts_[outputs ? 1 : 0]->setValue(steps_.port_count(outputs));
  }
  fill_grids();
  warn_pending();
}

void DrawingWizardDialog::fill_grids() {
  const bool listed = steps_.offers_choices();
  QStringList choices{QString()};
  for (const std::string& name : steps_.choices()) choices << dwv::from_std(name);
  for (int side = 0; side < 2; ++side) {
    QTableWidget* grid = grids_[side];
    const std::vector<std::string> names = steps_.port_names(side == 1);
    const int rows = static_cast<int>(names.size());
    grid->clearContents();
    grid->setRowCount(rows);
    QStringList headers;
    for (int r = 0; r < rows; ++r) {
      headers << QString::number(r);
      const QString name = dwv::from_std(names[static_cast<size_t>(r)]);
      if (listed) {
        auto* cell = new QComboBox;
        cell->addItems(choices);
        cell->setCurrentIndex(std::max(0, static_cast<int>(choices.indexOf(name))));
        grid->setCellWidget(r, 0, cell);
      } else {
        grid->setItem(r, 0, new QTableWidgetItem(name));
      }
    }
    grid->setVerticalHeaderLabels(headers);
  }
}

QString DrawingWizardDialog::port_name(bool outputs, int row) const {
  QTableWidget* grid = grids_[outputs ? 1 : 0];
  if (auto* cell = qobject_cast<QComboBox*>(grid->cellWidget(row, 0))) return cell->currentText();
  const QTableWidgetItem* item = grid->item(row, 0);
  return item != nullptr ? item->text() : QString();
}

void DrawingWizardDialog::set_port_name(bool outputs, int row, const QString& name) {
  QTableWidget* grid = grids_[outputs ? 1 : 0];
  if (auto* cell = qobject_cast<QComboBox*>(grid->cellWidget(row, 0))) {
    cell->setCurrentIndex(cell->findText(name));
  } else if (QTableWidgetItem* item = grid->item(row, 0)) {
    item->setText(name);
  }
}

void DrawingWizardDialog::take_names() {
  for (int side = 0; side < 2; ++side)
    for (int r = 0; r < grids_[side]->rowCount(); ++r)
      steps_.set_port_name(side == 1, r, port_name(side == 1, r).trimmed().toStdString());
}

void DrawingWizardDialog::warn_pending() {
  const QString message = dwv::from_std(steps_.take_message());
  if (!message.isEmpty()) warn(message);
}

bool DrawingWizardDialog::validateCurrentPage() {
  bool ok = true;
  if (currentId() == kSourcePage) {
    ok = steps_.finish_first();
  } else if (currentId() == kPortsPage) {
    take_names();
    ok = steps_.finish_ports();
  }
  warn_pending();
  return ok;
}

void install_drawing_wizard(SiteServices& site, QWidget* parent) {
  drawing::DrawingWizardWindows windows;
  windows.show_sheet = modal_over<DrawingWizardDialog>(parent);
  site.offer(drawing::DrawingWizardWindows::iid, lwfc::make_service_table(std::move(windows)).Get());
}

}  // namespace desk
