#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/field_binding.h"
#include "desktop/field_focus.h"
#include "desktop/modal_runner.h"
#include "desktop/plot_format_dialogs.h"
#include "graph_view_text.h"

namespace desk {

void error_message_box(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
  run_modal(box);
}

GraphTitleDialog::GraphTitleDialog(GraphFormatHost& host, int kind_code, QWidget* parent)
    : QDialog(parent), model_(host, kind_code) {
  setWindowTitle(graph_view_text(model_.window_title()));
  auto* layout = new QGridLayout(this);
  title = new QLineEdit(graph_view_text(model_.title()));
  title->setMaxLength(kGraphTextLimit);
  above = new QRadioButton(tr("&Above"));
  below = new QRadioButton(tr("&Below"));
  show = new QCheckBox(tr("&Show Title"));
  clear = new QPushButton(tr("C&lear"));
  layout->addWidget(title, 0, 0, 1, 3);
  layout->addWidget(clear, 0, 3);
  layout->addWidget(above, 1, 0);
  layout->addWidget(below, 1, 1);
  layout->addWidget(show, 1, 2);
  layout->addWidget(ok_cancel_buttons(this), 2, 0, 1, 4);
  (model_.above() ? above : below)->setChecked(true);
  show->setChecked(model_.shown());
  connect(title, &QLineEdit::textEdited, this, [this](const QString& t) { model_.set_title(t.toStdString()); });
  connect(above, &QRadioButton::clicked, this, [this] { model_.choose_above(); });
  connect(below, &QRadioButton::clicked, this, [this] { model_.choose_below(); });
  connect(show, &QCheckBox::clicked, this, [this] { model_.toggle_shown(); });
  connect(clear, &QPushButton::clicked, this, [this] {
    title->clear();
    title->setFocus();
    model_.clear_title();
  });
}

void GraphTitleDialog::accept() {
  model_.ok();
  QDialog::accept();
}

void GraphTitleDialog::reject() {
  model_.cancel();
  QDialog::reject();
}

AxisLabelDialog::AxisLabelDialog(GraphFormatHost& host, QWidget* parent) : QDialog(parent), model_(host) {
  setWindowTitle(tr("Axis Labels"));
  auto* layout = new QGridLayout(this);
  x_label = new QLineEdit(graph_view_text(model_.x().text));
  y_label = new QLineEdit(graph_view_text(model_.y().text));
  show_x = new QCheckBox(tr("Show &X-Axis Label"));
  show_y = new QCheckBox(tr("Show &Y-Axis Label"));
  clear_x = new QPushButton(tr("Clear X"));
  clear_y = new QPushButton(tr("Clear Y"));
  for (QLineEdit* edit : {x_label, y_label}) edit->setMaxLength(kGraphTextLimit);
  show_x->setChecked(model_.x().shown != 0);
  show_y->setChecked(model_.y().shown != 0);
  layout->addWidget(show_x, 0, 0);
  layout->addWidget(x_label, 0, 1);
  layout->addWidget(clear_x, 0, 2);
  layout->addWidget(show_y, 1, 0);
  layout->addWidget(y_label, 1, 1);
  layout->addWidget(clear_y, 1, 2);
  layout->addWidget(ok_cancel_buttons(this), 2, 0, 1, 3);
  select_for_typing(x_label);
  connect(x_label, &QLineEdit::textEdited, this, [this](const QString& t) { model_.set_x_text(t.toStdString()); });
  connect(y_label, &QLineEdit::textEdited, this, [this](const QString& t) { model_.set_y_text(t.toStdString()); });
  connect(show_x, &QCheckBox::clicked, this, [this] { model_.toggle_x_shown(); });
  connect(show_y, &QCheckBox::clicked, this, [this] { model_.toggle_y_shown(); });
  connect(clear_x, &QPushButton::clicked, this, [this] {
    x_label->clear();
    model_.clear_x();
    x_label->setFocus();
  });
  connect(clear_y, &QPushButton::clicked, this, [this] {
    y_label->clear();
    model_.clear_y();
    y_label->setFocus();
  });
}

void AxisLabelDialog::accept() {
  model_.ok();
  QDialog::accept();
}

void AxisLabelDialog::reject() {
  model_.cancel();
  QDialog::reject();
}

AxisFormatDialog::AxisFormatDialog(AxisFormatHost& host, QWidget* parent) : QDialog(parent), model_(host) {
  setWindowTitle(tr("Axis Format"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(graph_view_text(model_.axis_name())), 0, 0, 1, 2);
  log_scale = new QCheckBox(tr("&Log Scale"));
  grid_lines = new QCheckBox(tr("&Grid Lines"));
  numbered = new QCheckBox(tr("&Numbered"));
  autoscale = new QCheckBox(tr("&Autoscale"));
  show_markers = new QCheckBox(tr("Show &Markers"));
  auto_grid = new QCheckBox(tr("Auto Gri&d"));
  grid_count = new QLineEdit;
  lower = new QLineEdit;
  upper = new QLineEdit;
  int row = 1;
  for (QCheckBox* box : {log_scale, grid_lines, numbered, autoscale, show_markers, auto_grid})
    layout->addWidget(box, row++, 0, 1, 2);
  auto* count_label = new QLabel(tr("Number of Grids:"));
  layout->addWidget(count_label, row, 0);
  layout->addWidget(grid_count, row++, 1);
  auto* lower_label = new QLabel(tr("Lower Limit:"));
  auto* upper_label = new QLabel(tr("Upper Limit:"));
  layout->addWidget(lower_label, row, 0);
  layout->addWidget(lower, row++, 1);
  layout->addWidget(upper_label, row, 0);
  layout->addWidget(upper, row++, 1);
  layout->addWidget(ok_cancel_buttons(this), row, 0, 1, 2);
  const AxisFormatLayout& shown = model_.layout();
  log_scale->setVisible(shown.log_scale);
  show_markers->setVisible(shown.show_markers);
  autoscale->setVisible(shown.autoscale);
  for (QWidget* w : std::initializer_list<QWidget*>{lower, upper, lower_label, upper_label})
    w->setVisible(shown.limits);
  load();
  connect(log_scale, &QCheckBox::clicked, this, [this](bool on) {
    read();
    model_.set_log_scale(on);
    load();
  });
  connect(autoscale, &QCheckBox::clicked, this, [this](bool on) {
    read();
    model_.set_autoscale(on);
    load();
    if (lower->isEnabled()) lower->selectAll();
  });
  connect(auto_grid, &QCheckBox::clicked, this, [this](bool on) {
    read();
    model_.set_auto_grid(on);
    load();
    if (!on) {
      select_for_typing(grid_count);
    }
  });
}

namespace {

// The axis format dialog's boxes and fields and the controls of the model they show.
using AxisFormatCheck = FieldBinding<AxisFormatDialog, QCheckBox, AxisFormatControls, bool>;
constexpr AxisFormatCheck kAxisFormatChecks[] = {
    {&AxisFormatDialog::log_scale, &AxisFormatControls::log_scale},
    {&AxisFormatDialog::grid_lines, &AxisFormatControls::grid_lines},
    {&AxisFormatDialog::numbered, &AxisFormatControls::numbered},
    {&AxisFormatDialog::autoscale, &AxisFormatControls::autoscale},
    {&AxisFormatDialog::show_markers, &AxisFormatControls::show_markers},
    {&AxisFormatDialog::auto_grid, &AxisFormatControls::auto_grid},
};
using AxisFormatText = FieldBinding<AxisFormatDialog, QLineEdit, AxisFormatControls, std::string>;
constexpr AxisFormatText kAxisFormatTexts[] = {
    {&AxisFormatDialog::grid_count, &AxisFormatControls::grid_count},
    {&AxisFormatDialog::lower, &AxisFormatControls::lower},
    {&AxisFormatDialog::upper, &AxisFormatControls::upper},
};

}  // namespace

void AxisFormatDialog::load() {
  const AxisFormatControls& c = model_.controls;
  for (const AxisFormatCheck& k : kAxisFormatChecks) (this->*k.widget)->setChecked(c.*k.value);
  for (const AxisFormatText& t : kAxisFormatTexts) (this->*t.widget)->setText(graph_view_text(c.*t.value));
  auto_grid->setEnabled(model_.auto_grid_enabled());
  grid_count->setEnabled(model_.grid_count_enabled());
  lower->setEnabled(model_.limits_enabled());
  upper->setEnabled(model_.limits_enabled());
}

void AxisFormatDialog::read() {
  AxisFormatControls& c = model_.controls;
  for (const AxisFormatCheck& k : kAxisFormatChecks) c.*k.value = (this->*k.widget)->isChecked();
  for (const AxisFormatText& t : kAxisFormatTexts) c.*t.value = (this->*t.widget)->text().toStdString();
}

void AxisFormatDialog::accept() {
  read();
  const std::optional<AxisFormatError> error = model_.ok();
  if (!error) {
    QDialog::accept();
    return;
  }
  error_message_box(this, graph_view_text(error->message));
  QLineEdit* field = error->field == AxisFormatField::GridCount ? grid_count : lower;
  select_for_typing(field);
}

int show_graph_title_dialog(QWidget* parent, GraphFormatHost& host, int kind_code) {
  GraphTitleDialog dialog(host, kind_code, parent);
  return run_modal(dialog);
}

int show_axis_label_dialog(QWidget* parent, GraphFormatHost& host) {
  AxisLabelDialog dialog(host, parent);
  return run_modal(dialog);
}

int show_axis_format_dialog(QWidget* parent, AxisFormatHost& host) {
  AxisFormatDialog dialog(host, parent);
  return run_modal(dialog);
}

}  // namespace desk
