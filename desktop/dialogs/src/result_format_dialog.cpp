#include "desktop/result_format_dialog.h"
#include "desktop/whole_tab_titles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "sheetdialogs/result_format_model.h"

namespace desk {

namespace {

// The spin boxes allow one more than the range on either side, so that validation, not the
// control, refuses a value and says which range holds.
QSpinBox* result_format_spin(int high, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(-1, high + 1);
  return spin;
}

QComboBox* result_format_list(const QStringList& items, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->addItems(items);
  return list;
}

}  // namespace

CResultFormatDialog::CResultFormatDialog(ResultFormatSheet& sheet, QWidget* parent) : QDialog(parent), sheet_(sheet) {
  setWindowTitle(tr("Result Format"));
  setObjectName("ResultFormat");
  pages = new QTabWidget(this);
  desk::show_whole_tab_titles(*pages);

  auto* number = new QWidget(pages);
  kind = result_format_list({tr("General"), tr("Decimal"), tr("Scientific"), tr("Engineering"), tr("Fraction")}, number);
  fixed_variant = new QCheckBox(tr("Show trailing di&gits in fixed form"), number);
  alt_variant = new QCheckBox(tr("Show e&xponents as E"), number);
  precision_label = new QLabel(number);
  precision = result_format_spin(ResultFormatModel::kMaxDigits, number);
  precision_label->setBuddy(precision);
  threshold = result_format_spin(ResultFormatModel::kMaxDigits, number);
  trailing_zeros = new QCheckBox(tr("Show trailing &zeros"), number);
  mixed_numbers = new QCheckBox(tr("Use &mixed numbers"), number);
  number_form = new QFormLayout(number);
  number_form->addRow(tr("&Format"), kind);
  number_form->addRow(precision_label, precision);
  number_form->addRow(tr("Exponential &threshold"), threshold);
  for (QCheckBox* c : {fixed_variant, alt_variant, trailing_zeros, mixed_numbers}) number_form->addRow(c);
  pages->addTab(number, tr("Number Format"));

  auto* display = new QWidget(pages);
  radix = result_format_list({tr("Decimal"), tr("Binary"), tr("Octal"), tr("Hexadecimal")}, display);
  imaginary = result_format_list({"i", "j"}, display);
  matrix_display = result_format_list({tr("Automatic"), tr("Matrix"), tr("Table")}, display);
  expand_nested = new QCheckBox(tr("&Expand nested arrays"), display);
  auto* display_form = new QFormLayout(display);
  display_form->addRow(tr("&Radix"), radix);
  display_form->addRow(tr("&Imaginary value"), imaginary);
  display_form->addRow(tr("&Matrix display style"), matrix_display);
  display_form->addRow(expand_nested);
  pages->addTab(display, tr("Display Options"));

  auto* unit = new QWidget(pages);
  format_units = new QCheckBox(tr("&Format units"), unit);
  simplify_units = new QCheckBox(tr("&Simplify units when possible"), unit);
  auto* unit_form = new QVBoxLayout(unit);
  unit_form->addWidget(format_units);
  unit_form->addWidget(simplify_units);
  unit_form->addStretch();
  pages->addTab(unit, tr("Unit Display"));

  auto* tolerance = new QWidget(pages);
  complex_tol = result_format_spin(ResultFormatModel::kMaxComplexTol, tolerance);
  zero_tol = result_format_spin(ResultFormatModel::kMaxZeroTol, tolerance);
  auto* tolerance_form = new QFormLayout(tolerance);
  tolerance_form->addRow(tr("&Complex threshold"), complex_tol);
  tolerance_form->addRow(tr("&Zero threshold"), zero_tol);
  pages->addTab(tolerance, tr("Tolerance"));
  // Help on the sheet is help on the page it shows.
  set_help_context(*this, kResultFormatHelp);
  connect(pages, &QTabWidget::currentChanged, this, [this](int page) { set_help_context(*this, kResultFormatHelp + page); });

  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // In a math region OK formats that region; this button makes the format the worksheet's.
  if (sheet_.for_region()) {
    set_default = buttons->addButton(tr("Set as &Default"), QDialogButtonBox::ApplyRole);
    connect(set_default, &QPushButton::clicked, this, [this] { finish(true); });
    imaginary->setEnabled(false);
    zero_tol->setEnabled(false);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);

  load();
  connect(kind, &QComboBox::currentIndexChanged, this, [this] { kind_changed(); });
  connect(fixed_variant, &QCheckBox::toggled, this, [this] { kind_changed(); });
  connect(alt_variant, &QCheckBox::toggled, this, [this] { kind_changed(); });
  connect(matrix_display, &QComboBox::currentIndexChanged, this,
          [this](int row) { expand_nested->setEnabled(row != 2); });
  connect(pages, &QTabWidget::currentChanged, this, [this](int page) {
    if (page != 1) return;
    store();
    sheet_.model().show_display_options();
    radix->setEnabled(sheet_.model().radix_enabled());
    radix->setCurrentIndex(sheet_.model().radix);
  });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { finish(false); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CResultFormatDialog::load() {
  const ResultFormatModel& m = sheet_.model();
  const QSignalBlocker q1(kind), q2(fixed_variant), q3(alt_variant);
  kind->setCurrentIndex(m.kind);
  fixed_variant->setChecked(m.fixed_variant);
  alt_variant->setChecked(m.alt_variant);
  threshold->setValue(m.threshold);
  trailing_zeros->setChecked(m.trailing_zeros);
  mixed_numbers->setChecked(m.mixed_numbers);
  radix->setCurrentIndex(m.radix);
  radix->setEnabled(m.radix_enabled());
  imaginary->setCurrentIndex(m.imaginary);
  matrix_display->setCurrentIndex(m.view_as_matrix);
  expand_nested->setChecked(m.expand_nested);
  expand_nested->setEnabled(m.expand_enabled());
  format_units->setChecked(m.format_units);
  simplify_units->setChecked(m.simplify_units);
  complex_tol->setValue(m.complex_tol);
  zero_tol->setValue(m.zero_tol);
  show_kind();
}

void CResultFormatDialog::store() {
  ResultFormatModel& m = sheet_.model();
  m.kind = kind->currentIndex();
  m.fixed_variant = fixed_variant->isChecked();
  m.alt_variant = alt_variant->isChecked();
  (m.precision_is_fraction() ? m.fraction_precision : m.display_precision) = precision->value();
  m.threshold = threshold->value();
  m.trailing_zeros = trailing_zeros->isChecked();
  m.mixed_numbers = mixed_numbers->isChecked();
  m.radix = radix->currentIndex();
  m.imaginary = imaginary->currentIndex();
  m.view_as_matrix = matrix_display->currentIndex();
  m.expand_nested = expand_nested->isChecked();
  m.format_units = format_units->isChecked();
  m.simplify_units = simplify_units->isChecked();
  m.complex_tol = complex_tol->value();
  m.zero_tol = zero_tol->value();
}

// The precision edit belongs to the kind shown before the change.
void CResultFormatDialog::kind_changed() {
  ResultFormatModel& m = sheet_.model();
  (m.precision_is_fraction() ? m.fraction_precision : m.display_precision) = precision->value();
  m.kind = kind->currentIndex();
  m.fixed_variant = fixed_variant->isChecked();
  m.alt_variant = alt_variant->isChecked();
  show_kind();
}

void CResultFormatDialog::show_kind() {
  const ResultFormatModel& m = sheet_.model();
  const int k = m.kind;
  fixed_variant->setVisible(k == 0);
  // The row goes whole, its label with its field.
  number_form->setRowVisible(threshold, k == 0);
  alt_variant->setVisible(k == 2 || k == 3);
  trailing_zeros->setVisible(k != 4);
  mixed_numbers->setVisible(k == 4);
  precision_label->setText(m.precision_is_fraction() ? tr("Level of &accuracy") : tr("Number of &decimal places"));
  const QSignalBlocker quiet(precision);
  precision->setValue(m.precision_is_fraction() ? m.fraction_precision : m.display_precision);
}

void CResultFormatDialog::finish(bool as_default) {
  store();
  const std::string problem = as_default ? sheet_.set_as_default() : sheet_.ok();
  if (problem.empty()) {
    accept();
    return;
  }
  show_message_box(this, qs(problem), true);
}

bool run_result_format(QWidget* parent, docDocument& doc) {
  ResultFormatSheet sheet(doc);
  return modal_accepted<CResultFormatDialog>(parent, sheet);
}

}  // namespace desk
