#include "desktop/math_options_dialog.h"
#include "desktop/whole_tab_titles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetdialogs/math_options_model.h"

namespace desk {

namespace {

// The spin boxes reach one past their ranges, so that validation says which range holds.
QSpinBox* math_options_spin(int low, int high, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(low > std::numeric_limits<int>::min() ? low - 1 : low, high < std::numeric_limits<int>::max() ? high + 1 : high);
  return spin;
}

// A real number typed: NaN (refused by validation) when the text is no number.
double math_options_real(const QLineEdit* edit) {
  bool ok = false;
  const double v = edit->text().trimmed().toDouble(&ok);
  return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

const char* const kBaseDimensionLabels[7] = {"Mass", "Length", "Time", "Charge", "Temperature", "Luminosity",
                                             "Substance"};

}  // namespace

CMathOptionsDialog::CMathOptionsDialog(MathOptionsModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowTitle(tr("Math Options"));
  setObjectName("MathOptions");
  pages = new QTabWidget(this);
  desk::show_whole_tab_titles(*pages);

  auto* vars = new QWidget(pages);
  tol = new QLineEdit(vars);
  ctol = new QLineEdit(vars);
  origin = math_options_spin(-16000000, 16000000, vars);
  prn_col_width = math_options_spin(1, 132, vars);
  prn_precision = math_options_spin(1, 16, vars);
  seed = math_options_spin(1, std::numeric_limits<int>::max(), vars);
  defaults = new QPushButton(tr("&Restore Defaults"), vars);
  auto* vars_form = new QFormLayout(vars);
  vars_form->addRow(tr("Convergence &tolerance (TOL)"), tol);
  vars_form->addRow(tr("&Constraint tolerance (CTOL)"), ctol);
  vars_form->addRow(tr("Array &origin (ORIGIN)"), origin);
  vars_form->addRow(tr("Column &width (PRNCOLWIDTH)"), prn_col_width);
  vars_form->addRow(tr("&Precision (PRNPRECISION)"), prn_precision);
  vars_form->addRow(tr("&Seed value for random numbers"), seed);
  vars_form->addRow(defaults);
  pages->addTab(vars, tr("Built-In Variables"));

  auto* calc = new QWidget(pages);
  automatic = new QCheckBox(tr("&Automatic calculation"), calc);
  optimize = new QCheckBox(tr("&Use optimization"), calc);
  strict = new QCheckBox(tr("&Strict singularity checking"), calc);
  exact_equality = new QCheckBox(tr("E&xact equality"), calc);
  auto* calc_layout = new QVBoxLayout(calc);
  for (QCheckBox* c : {automatic, optimize, strict, exact_equality}) calc_layout->addWidget(c);
  generations[0] = new QRadioButton(tr("&Current engine (version 10)"), calc);
  generations[1] = new QRadioButton(tr("&Legacy engine (version 9)"), calc);
  for (QRadioButton* r : generations) calc_layout->addWidget(r);
  calc_layout->addStretch();
  pages->addTab(calc, tr("Calculation"));

  auto* ops = new QWidget(pages);
  auto* ops_form = new QFormLayout(ops);
  const struct {
    const char* label;
    QStringList items;
  } rows[7] = {{"&Multiplication", {"Dot", "Narrow dot", "Large dot", "X", "Thin space", "No space", "Space"}},
               {"&Derivative", {"Derivative", "Partial derivative"}},
               {"D&efinition", {"Colon equal", "Equal"}},
               {"&Global definition", {"Triple equal", "Equal"}},
               {"&Local definition", {"Left arrow", "Equal"}},
               {"&Constraint", {"Bold equal", "Equal"}},
               {"Literal &subscript", {"Large", "Small"}}};
  for (int i = 0; i < 7; ++i) {
    operators[i] = new QComboBox(ops);
    for (const QString& item : rows[i].items) operators[i]->addItem(tr(item.toUtf8().constData()));
    ops_form->addRow(tr(rows[i].label), operators[i]);
  }
  pages->addTab(ops, tr("Display"));

  auto* units = new QWidget(pages);
  unit_system = new QComboBox(units);
  unit_system->addItems({tr("SI"), tr("MKS"), tr("CGS"), tr("U.S. customary"), tr("None")});
  auto* units_form = new QFormLayout(units);
  units_form->addRow(tr("&Default unit system"), unit_system);
  pages->addTab(units, tr("Unit System"));

  auto* dims = new QWidget(pages);
  display_dimensions = new QCheckBox(tr("&Display dimensions"), dims);
  auto* dims_form = new QFormLayout(dims);
  dims_form->addRow(display_dimensions);
  for (int i = 0; i < 7; ++i) {
    dimension_labels[i] = new QLabel(tr(kBaseDimensionLabels[i]), dims);
    dimension_names[i] = new QLineEdit(dims);
    dimension_names[i]->setMaxLength(19);
    dims_form->addRow(dimension_labels[i], dimension_names[i]);
  }
  pages->addTab(dims, tr("Dimensions"));

  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);

  load();
  connect(defaults, &QPushButton::clicked, this, [this] {
    store();
    model_.restore_variable_defaults();
    load();
  });
  connect(unit_system, &QComboBox::currentIndexChanged, this, [this](int position) {
    model_.unit_system = position;
    show_dimension_page();
  });
  connect(display_dimensions, &QCheckBox::toggled, this, [this](bool on) {
    for (QLineEdit* e : dimension_names) e->setEnabled(on);
  });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { on_ok(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CMathOptionsDialog::load() {
  const MathOptionsModel& m = model_;
  tol->setText(QString::number(m.variables.tol));
  ctol->setText(QString::number(m.variables.ctol));
  origin->setValue(m.variables.origin);
  prn_col_width->setValue(m.variables.prn_col_width);
  prn_precision->setValue(m.variables.prn_precision);
  seed->setValue(m.variables.seed);
  for (QWidget* w : std::initializer_list<QWidget*>{tol, ctol, origin, prn_col_width, prn_precision, seed, unit_system})
    w->setEnabled(m.has_engine_values());
  automatic->setChecked(m.automatic);
  optimize->setChecked(m.optimize);
  strict->setChecked(m.strict);
  exact_equality->setChecked(m.exact_equality);
  generations[m.engine_generation == 1 ? 1 : 0]->setChecked(true);
  const bool flags[6] = {m.display.partial_derivative,     m.display.define_is_equals,     m.display.global_is_equals,
                         m.display.local_define_is_equals, m.display.constraint_is_equals, m.display.small_literal_subscript};
  operators[0]->setCurrentIndex(m.display.multiplication);
  for (int i = 0; i < 6; ++i) operators[i + 1]->setCurrentIndex(flags[i] ? 1 : 0);
  {
    const QSignalBlocker quiet(unit_system);
    unit_system->setCurrentIndex(m.unit_system);
  }
  display_dimensions->setChecked(m.display_dimensions);
  for (int i = 0; i < 7; ++i) {
    dimension_names[i]->setText(qs(m.dimension_names[i]));
    dimension_names[i]->setEnabled(m.display_dimensions);
  }
  show_dimension_page();
}

void CMathOptionsDialog::store() {
  MathOptionsModel& m = model_;
  m.variables.tol = math_options_real(tol);
  m.variables.ctol = math_options_real(ctol);
  m.variables.origin = origin->value();
  m.variables.prn_col_width = prn_col_width->value();
  m.variables.prn_precision = prn_precision->value();
  m.variables.seed = seed->value();
  m.automatic = automatic->isChecked();
  m.optimize = optimize->isChecked();
  m.strict = strict->isChecked();
  m.exact_equality = exact_equality->isChecked();
  m.engine_generation = generations[1]->isChecked() ? 1 : 0;
  m.display.multiplication = operators[0]->currentIndex();
  bool* flags[6] = {&m.display.partial_derivative,     &m.display.define_is_equals,     &m.display.global_is_equals,
                    &m.display.local_define_is_equals, &m.display.constraint_is_equals, &m.display.small_literal_subscript};
  for (int i = 0; i < 6; ++i) *flags[i] = operators[i + 1]->currentIndex() == 1;
  m.unit_system = unit_system->currentIndex();
  m.display_dimensions = display_dimensions->isChecked();
  for (int i = 0; i < 7; ++i) m.dimension_names[i] = dimension_names[i]->text().toStdString();
}

// The SI page names the fourth base dimension current; the others charge.
void CMathOptionsDialog::show_dimension_page() {
  dimension_labels[3]->setText(model_.si_dimension_page() ? tr("Current") : tr("Charge"));
}

void CMathOptionsDialog::on_ok() {
  store();
  const std::string problem = model_.ok();
  if (problem.empty()) {
    accept();
    return;
  }
  pages->setCurrentIndex(0);
  show_message_box(this, qs(problem), true);
}

bool run_math_options(QWidget* parent, docDocument& doc) {
  MathOptionsModel model(doc);
  return modal_accepted<CMathOptionsDialog>(parent, model);
}

}  // namespace desk
