#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/field_binding.h"
#include "desktop/modal_runner.h"
#include "desktop/plot_format_dialogs.h"
#include "graph_view_text.h"

namespace desk {

namespace plot_format_sheet_view {

void set_checked(QCheckBox* box, int32_t value) {
  if (box != nullptr) box->setChecked(value != 0);
}

int32_t checked(const QCheckBox* box) { return box != nullptr && box->isChecked() ? 1 : 0; }

QComboBox* combo_of(const std::vector<std::string>& texts) {
  auto* combo = new QComboBox;
  for (const std::string& text : texts) combo->addItem(graph_view_text(text));
  return combo;
}

// Colours are kept as 0x00BBGGRR.
QColor colour_of(uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }
uint32_t ref_of(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
         static_cast<uint32_t>(c.blue()) << 16;
}

}  // namespace plot_format_sheet_view

using plot_format_sheet_view::checked;
using plot_format_sheet_view::set_checked;

namespace {

// The axes page's check boxes and the flags they show; a box the page lacks (polar and X-Y
// pages differ) is null and keeps its flag.
using AxesPageCheck = FieldBinding<AxesPageWidget, QCheckBox, C2DAxes, int32_t>;
constexpr AxesPageCheck kAxesPageChecks[] = {
    {&AxesPageWidget::x_log, &C2DAxes::m_bFirstLog},
    {&AxesPageWidget::y_log, &C2DAxes::m_bSecondLog},
    {&AxesPageWidget::x_grid, &C2DAxes::m_bFirstGrid},
    {&AxesPageWidget::y_grid, &C2DAxes::m_bSecondGrid},
    {&AxesPageWidget::x_numbered, &C2DAxes::m_bFirstNumbered},
    {&AxesPageWidget::y_numbered, &C2DAxes::m_bSecondNumbered},
    {&AxesPageWidget::x_autoscale, &C2DAxes::m_bFirstAutoscale},
    {&AxesPageWidget::y_autoscale, &C2DAxes::m_bSecondAutoscale},
    {&AxesPageWidget::x_markers, &C2DAxes::m_bFirstMarkers},
    {&AxesPageWidget::y_markers, &C2DAxes::m_bSecondMarkers},
    {&AxesPageWidget::x_auto_grid, &C2DAxes::m_bFirstAutoGrid},
    {&AxesPageWidget::y_auto_grid, &C2DAxes::m_bSecondAutoGrid},
    {&AxesPageWidget::equal_scales, &C2DAxes::m_bEqualScales},
};

}  // namespace

PlotFormatSheetDialog::PlotFormatSheetDialog(GraphFormatHost& host, bool polar, bool default_sheet,
                                             QWidget* parent, int first_page)
    : CTSPropertySheet(QString(), parent, first_page), model_(host, polar, default_sheet) {
  setWindowTitle(graph_view_text(model_.caption()));
  axes_ = new AxesPageWidget(*this, model_.axes);
  traces_ = new TracesPageWidget(*this, model_.traces);
  add_page(axes_, tr("Axes"));
  add_page(traces_, tr("Traces"));
  if (model_.labels) {
    labels_ = new LabelsPageWidget(*this, *model_.labels);
    defaults_ = new DefaultsPageWidget(*this);
    add_page(labels_, tr("Labels"));
    add_page(defaults_, tr("Defaults"));
  }
  apply_ = buttons()->addButton(QDialogButtonBox::Apply);
  connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
  connect(this, &CTSPropertySheet::pageOpened, this,
          [this](int index) { model_.last_page = static_cast<FormatSheetPage>(index); });
  update_buttons();
}

PlotFormatSheetDialog::~PlotFormatSheetDialog() = default;

void PlotFormatSheetDialog::refresh() {
  axes_->load();
  traces_->load();
  if (labels_ != nullptr) labels_->load();
}

void PlotFormatSheetDialog::update_buttons() {
  apply_->setEnabled(model_.modified());
  if (QPushButton* cancel = buttons()->button(QDialogButtonBox::Cancel))
    cancel->setText(model_.cancel_is_close() ? tr("Close") : tr("Cancel"));
}

bool PlotFormatSheetDialog::apply() {
  axes_->read();
  if (labels_ != nullptr) labels_->read();
  std::string message;
  const bool applied = model_.apply(&message);
  if (!applied) error_message_box(this, graph_view_text(message));
  update_buttons();
  return applied;
}

void PlotFormatSheetDialog::accept() {
  if (apply()) CTSPropertySheet::accept();
}

AxesPageWidget::AxesPageWidget(PlotFormatSheetDialog& sheet, AxesPageModel& model)
    : sheet_(sheet), model_(model) {
  const bool xy = !model.polar();
  const QString first = xy ? tr("X-Axis") : tr("Radial");
  const QString second = xy ? tr("Y-Axis") : tr("Angular");
  auto* layout = new QVBoxLayout(this);
  auto* axes = new QHBoxLayout;
  layout->addLayout(axes);
  const auto column = [&](const QString& title, bool is_x) {
    auto* box = new QGroupBox(title);
    auto* form = new QVBoxLayout(box);
    QCheckBox*& log = is_x ? x_log : y_log;
    QCheckBox*& grid = is_x ? x_grid : y_grid;
    QCheckBox*& numbered = is_x ? x_numbered : y_numbered;
    QCheckBox*& autoscale = is_x ? x_autoscale : y_autoscale;
    QCheckBox*& markers = is_x ? x_markers : y_markers;
    QCheckBox*& auto_grid = is_x ? x_auto_grid : y_auto_grid;
    QLineEdit*& count = is_x ? x_count : y_count;
    // The two columns show at once: each control has a key of its own.
    if (is_x || xy) log = new QCheckBox(is_x ? tr("&Log Scale") : tr("Log &Scale"));
    grid = new QCheckBox(is_x ? tr("&Grid Lines") : tr("Grid L&ines"));
    numbered = new QCheckBox(is_x ? tr("&Numbered") : tr("Numb&ered"));
    if (xy) autoscale = new QCheckBox(is_x ? tr("&Autoscale") : tr("Au&toscale"));
    if (is_x || xy) markers = new QCheckBox(is_x ? tr("Show &Markers") : tr("Show Mar&kers"));
    auto_grid = new QCheckBox(is_x ? tr("Auto Gri&d") : tr("Auto G&rid"));
    count = new QLineEdit;
    count->setValidator(new QIntValidator(0, 999, count));
    for (QWidget* w : std::initializer_list<QWidget*>{log, grid, numbered, autoscale, markers, auto_grid})
      if (w != nullptr) form->addWidget(w);
    auto* row = new QHBoxLayout;
    auto* count_label = new QLabel(is_x ? tr("Number o&f Grids:") : tr("Num&ber of Grids:"));
    count_label->setBuddy(count);
    row->addWidget(count_label);
    row->addWidget(count);
    form->addLayout(row);
    axes->addWidget(box);
  };
  column(first, true);
  column(second, false);
  if (xy) {
    equal_scales = new QCheckBox(tr("E&qual Scales"));
    layout->addWidget(equal_scales);
  }
  auto* styles = new QGroupBox(tr("Axis Style"));
  auto* style_row = new QHBoxLayout(styles);
  const QString names[3] = {tr("Bo&xed"), tr("&Crossed"), tr("N&one")};
  for (int i = 0; i < 3; ++i) {
    style[i] = new QRadioButton(names[i]);
    style_row->addWidget(style[i]);
  }
  layout->addWidget(styles);
  grid_colour = new QPushButton(tr("Grid Colo&ur..."));
  layout->addWidget(grid_colour);
  load();

  for (QCheckBox* box : {x_grid, y_grid, x_numbered, y_numbered, x_autoscale, y_autoscale, x_markers, y_markers,
                         equal_scales})
    if (box != nullptr) connect(box, &QCheckBox::toggled, this, [this] { changed(); });
  for (QRadioButton* radio : style) connect(radio, &QRadioButton::toggled, this, [this] { changed(); });
  for (QLineEdit* edit : {x_count, y_count}) connect(edit, &QLineEdit::textEdited, this, [this] { changed(); });
  const auto command = [this](QCheckBox* box, void (AxesPageModel::*set)(bool)) {
    if (box == nullptr) return;
    connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
      if (updating_) return;
      read();
      (model_.*set)(on);
      load();
      changed();
    });
  };
  command(x_auto_grid, &AxesPageModel::set_x_auto_grid);
  command(y_auto_grid, &AxesPageModel::set_y_auto_grid);
  command(x_log, &AxesPageModel::set_x_log);
  command(y_log, &AxesPageModel::set_y_log);
  connect(grid_colour, &QPushButton::clicked, this, [this] {
    const QColor chosen =
        QColorDialog::getColor(plot_format_sheet_view::colour_of(model_.values.m_GridColour), this);
    if (!chosen.isValid()) return;
    model_.values.m_GridColour = plot_format_sheet_view::ref_of(chosen);
    changed();
  });
}

void AxesPageWidget::load() {
  updating_ = true;
  const C2DAxes& v = model_.values;
  for (const AxesPageCheck& c : kAxesPageChecks) set_checked(this->*c.widget, v.*c.value);
  x_count->setText(QString::number(v.m_nFirstCount));
  y_count->setText(QString::number(v.m_nSecondCount));
  for (int i = 0; i < 3; ++i) style[i]->setChecked(v.m_nAxisStyle == i);
  update_enabled();
  updating_ = false;
}

void AxesPageWidget::read() {
  C2DAxes& v = model_.values;
  for (const AxesPageCheck& c : kAxesPageChecks) {
    if (const QCheckBox* box = this->*c.widget) v.*c.value = checked(box);
  }
  v.m_nFirstCount = x_count->text().toInt();
  v.m_nSecondCount = y_count->text().toInt();
  for (int i = 0; i < 3; ++i)
    if (style[i]->isChecked()) v.m_nAxisStyle = i;
}

void AxesPageWidget::update_enabled() {
  const AxesPageEnabled e = model_.enabled();
  x_count->setEnabled(e.x_count);
  x_auto_grid->setEnabled(e.x_auto_grid);
  y_count->setEnabled(e.y_count);
  y_auto_grid->setEnabled(e.y_auto_grid);
  if (equal_scales != nullptr) equal_scales->setEnabled(e.equal_scales);
  grid_colour->setEnabled(e.grid_colour);
}

void AxesPageWidget::changed() {
  if (updating_) return;
  read();
  update_enabled();
  sheet_.model().mark_modified();
  sheet_.update_buttons();
}

TracesPageWidget::TracesPageWidget(PlotFormatSheetDialog& sheet, TracesPageModel& model)
    : sheet_(sheet), model_(model) {
  auto* layout = new QVBoxLayout(this);
  list = new QListWidget;
  layout->addWidget(list);
  auto* form = new QFormLayout;
  legend = new QLineEdit;
  legend->setMaxLength(kLegendLimit);
  symbol = plot_format_sheet_view::combo_of(trace_symbol_texts());
  line_style = plot_format_sheet_view::combo_of(trace_line_style_texts());
  colour = plot_format_sheet_view::combo_of(trace_colour_texts());
  type = plot_format_sheet_view::combo_of(trace_type_texts());
  weight = plot_format_sheet_view::combo_of(trace_weight_texts());
  form->addRow(tr("&Legend Label:"), legend);
  form->addRow(tr("&Symbol:"), symbol);
  form->addRow(tr("L&ine:"), line_style);
  form->addRow(tr("&Colour:"), colour);
  form->addRow(tr("&Type:"), type);
  form->addRow(tr("&Weight:"), weight);
  layout->addLayout(form);
  hide_arguments = new QCheckBox(tr("&Hide Arguments"));
  hide_legend = new QCheckBox(tr("Hide Le&gend"));
  layout->addWidget(hide_arguments);
  layout->addWidget(hide_legend);
  load();
  select(0);

  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!updating_) select(row);
  });
  for (QComboBox* combo : {symbol, line_style, colour, type, weight})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { row_changed(); });
  connect(legend, &QLineEdit::textEdited, this, [this] { row_changed(); });
  for (QCheckBox* box : {hide_arguments, hide_legend})
    connect(box, &QCheckBox::toggled, this, [this] {
      model_.hide_arguments = checked(hide_arguments);
      model_.hide_legend = checked(hide_legend);
      sheet_.model().mark_modified();
      sheet_.update_buttons();
    });
}

void TracesPageWidget::load() {
  updating_ = true;
  list->clear();
  for (const TraceRow& row : model_.rows) list->addItem(graph_view_text(trace_list_line(row)));
  hide_arguments->setChecked(model_.hide_arguments != 0);
  hide_legend->setChecked(model_.hide_legend != 0);
  updating_ = false;
  if (current_ >= 0) select(current_);
}

void TracesPageWidget::select(int index) {
  if (index < 0 || index >= kTraceCount) return;
  current_ = index;
  updating_ = true;
  list->setCurrentRow(index);
  show_row();
  updating_ = false;
}

void TracesPageWidget::show_row() {
  const TraceRow& row = model_.rows[static_cast<size_t>(current_)];
  // Setting the same text would move the caret while the user types.
  if (legend->text() != graph_view_text(row.legend)) legend->setText(graph_view_text(row.legend));
  symbol->setCurrentIndex(row.symbol);
  line_style->setCurrentIndex(row.line_style - 1);
  colour->setCurrentIndex(row.colour);
  type->setCurrentIndex(row.type);
  weight->setCurrentIndex(row.weight);
  const TraceCombosEnabled e = trace_combos_enabled(row.type);
  symbol->setEnabled(e.symbol);
  line_style->setEnabled(e.line_style);
  weight->setEnabled(e.weight);
}

void TracesPageWidget::row_changed() {
  if (updating_ || current_ < 0) return;
  TraceRow& row = model_.rows[static_cast<size_t>(current_)];
  row.symbol = std::max(0, symbol->currentIndex());
  row.line_style = std::max(0, line_style->currentIndex()) + 1;
  row.colour = std::max(0, colour->currentIndex());
  row.weight = std::max(0, weight->currentIndex());
  if (type->currentIndex() != row.type) model_.set_type(current_, type->currentIndex());
  model_.set_legend(current_, legend->text().toStdString());
  refresh_line(current_);
  sheet_.model().mark_modified();
  sheet_.update_buttons();
}

void TracesPageWidget::refresh_line(int index) {
  updating_ = true;
  list->item(index)->setText(graph_view_text(trace_list_line(model_.rows[static_cast<size_t>(index)])));
  show_row();
  updating_ = false;
}

LabelsPageWidget::LabelsPageWidget(PlotFormatSheetDialog& sheet, LabelsPageModel& model)
    : sheet_(sheet), model_(model) {
  auto* layout = new QVBoxLayout(this);
  auto* title_box = new QGroupBox(tr("Title"));
  auto* title_form = new QGridLayout(title_box);
  title = new QLineEdit;
  title->setMaxLength(kGraphTextLimit);
  show_title = new QCheckBox(tr("&Show Title"));
  above = new QRadioButton(tr("&Above"));
  below = new QRadioButton(tr("&Below"));
  title_form->addWidget(title, 0, 0, 1, 3);
  title_form->addWidget(show_title, 1, 0);
  title_form->addWidget(above, 1, 1);
  title_form->addWidget(below, 1, 2);
  layout->addWidget(title_box);
  auto* axis_box = new QGroupBox(tr("Axis Labels"));
  auto* axis_form = new QGridLayout(axis_box);
  x_label = new QLineEdit;
  y_label = new QLineEdit;
  x_label->setMaxLength(kGraphTextLimit);
  y_label->setMaxLength(kGraphTextLimit);
  show_x_label = new QCheckBox(tr("&X-Axis:"));
  show_y_label = new QCheckBox(tr("&Y-Axis:"));
  axis_form->addWidget(show_x_label, 0, 0);
  axis_form->addWidget(x_label, 0, 1);
  axis_form->addWidget(show_y_label, 1, 0);
  axis_form->addWidget(y_label, 1, 1);
  layout->addWidget(axis_box);
  axis_box->setVisible(!model.polar());
  load();
  const auto changed = [this] {
    if (updating_) return;
    read();
    sheet_.model().mark_modified();
    sheet_.update_buttons();
  };
  for (QLineEdit* edit : {title, x_label, y_label}) connect(edit, &QLineEdit::textEdited, this, changed);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{show_title, above, below, show_x_label,
                                                                    show_y_label})
    connect(b, &QAbstractButton::toggled, this, changed);
}

void LabelsPageWidget::load() {
  updating_ = true;
  title->setText(graph_view_text(model_.title));
  show_title->setChecked(model_.show_title != 0);
  above->setChecked(model_.position == 0);
  below->setChecked(model_.position == 1);
  x_label->setText(graph_view_text(model_.x_label));
  y_label->setText(graph_view_text(model_.y_label));
  show_x_label->setChecked(model_.show_x_label != 0);
  show_y_label->setChecked(model_.show_y_label != 0);
  updating_ = false;
}

void LabelsPageWidget::read() {
  model_.title = title->text().toStdString();
  model_.show_title = checked(show_title);
  model_.position = below->isChecked() ? 1 : 0;
  model_.x_label = x_label->text().toStdString();
  model_.y_label = y_label->text().toStdString();
  model_.show_x_label = checked(show_x_label);
  model_.show_y_label = checked(show_y_label);
}

DefaultsPageWidget::DefaultsPageWidget(PlotFormatSheetDialog& sheet) {
  auto* layout = new QVBoxLayout(this);
  reset = new QPushButton(tr("&Change to Defaults"));
  also_default = new QCheckBox(tr("&Use for Defaults"));
  layout->addWidget(reset);
  layout->addWidget(also_default);
  layout->addStretch();
  connect(reset, &QPushButton::clicked, this, [&sheet] {
    sheet.model().reset_to_defaults();
    sheet.refresh();
    sheet.update_buttons();
  });
  connect(also_default, &QCheckBox::toggled, this, [&sheet](bool on) {
    sheet.model().set_also_default(on);
    sheet.update_buttons();
  });
}

int show_2d_plot_format_sheet(QWidget* parent, GraphFormatHost& host, bool polar, bool default_sheet) {
  PlotFormatSheetDialog sheet(host, polar, default_sheet, parent);
  return run_modal(sheet);
}

}  // namespace desk
