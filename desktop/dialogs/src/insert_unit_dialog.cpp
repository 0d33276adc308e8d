#include "desktop/insert_unit_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/help_context.h"
#include "desktop/help_pages.h"
#include "desktop/labelled_field.h"
#include "display/units_class.h"
#include "platform/message_texts.h"
#include "qt_strings.h"
#include "settings/app_profile.h"
#include "sheetdialogs/insert_unit_model.h"
#include "sheetdialogs/unit_catalogue.h"
#include "single_modeless.h"

namespace desk {

namespace {

constexpr const char* kUnitsPage = "units.html";

QPointer<CInsertUnitDialog>& open_insert_unit() {
  static QPointer<CInsertUnitDialog> dialog;
  return dialog;
}

// The unit system's name as the details line says it ("in SI units").
QString system_name(int32_t system) {
  static const char* const kNames[] = {"MKS", "CGS", "U.S. customary", "SI"};
  return system >= 1 && system <= 4 ? QString::fromLatin1(kNames[system - 1]) : QString();
}

QString details_text(const std::optional<UnitDetails>& details, int32_t system) {
  if (!details) return {};
  QString text = qs(details->name);
  if (!details->description.empty()) text += QStringLiteral(" (") + qs(details->description) + QLatin1Char(')');
  if (details->dimension.empty()) return text;
  text += CInsertUnitDialog::tr(" measures %1.").arg(qs(details->dimension).toLower());
  if (!details->system_unit.empty() && !system_name(system).isEmpty())
    text += CInsertUnitDialog::tr(" In %1 units, %2 is measured in %3.")
                .arg(system_name(system), qs(details->dimension).toLower(), qs(details->system_unit));
  return text;
}

void fill_unit_list(QListWidget* list, const std::vector<std::string>& texts, int row) {
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& t : texts) list->addItem(qs(t));
  list->setCurrentRow(row);
}

}  // namespace

CInsertUnitDialog::CInsertUnitDialog(ActiveWorksheet active, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<InsertUnitModel>(*units_class_instance(), unit_catalogue(),
                                               GetProfileString("Preferences", "ResourceLanguage", "EN"))),
      active_(std::move(active)) {
  setWindowTitle(tr("Insert Unit"));
  set_help_context(*this, kInsertUnitHelp);
  setObjectName("InsertUnit");
  system_caption = new QLabel(this);
  dimensions = new QListWidget(this);
  dimensions->setObjectName("dimensions");
  units = new QListWidget(this);
  units->setObjectName("units");
  details = new QLabel(this);
  details->setObjectName("details");
  details->setWordWrap(true);
  insert_button = new QPushButton(this);
  ok_button = new QPushButton(tr("OK"), this);
  cancel_button = new QPushButton(tr("Cancel"), this);
  help_button = new QPushButton(tr("&Help"), this);
  help_button->setEnabled(!help_page_path(kUnitsPage).empty());

  auto* lists = labelled_list_pair(tr("&Dimension"), dimensions, tr("&Unit"), units);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {insert_button, ok_button, cancel_button, help_button}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(system_caption);
  layout->addLayout(lists);
  layout->addWidget(details);
  layout->addLayout(buttons);

  connect(dimensions, &QListWidget::currentRowChanged, this, [this](int row) {
    model_->select_dimension(row);
    show_model();
  });
  connect(units, &QListWidget::currentRowChanged, this, [this](int row) {
    model_->select_unit(row);
    show_model();
  });
  connect(units, &QListWidget::itemDoubleClicked, this, [this] {
    if (ok_button->isEnabled()) ok_button->click();
  });
  connect(insert_button, &QPushButton::clicked, this, [this] { on_insert(); });
  connect(ok_button, &QPushButton::clicked, this, [this] {
    on_insert();
    accept();
  });
  connect(cancel_button, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_button, &QPushButton::clicked, this, [] { show_help_page(kUnitsPage); });
  sync();
  if (model_->unit() < 0 && !model_->units().empty()) model_->select_unit(0);
  show_model();
}

CInsertUnitDialog::~CInsertUnitDialog() = default;

void CInsertUnitDialog::OnIdleTime() {
  if (isVisible() && !isActiveWindow()) sync();
}

void CInsertUnitDialog::sync() {
  model_->sync(active_ ? active_() : nullptr);
  show_model();
}

void CInsertUnitDialog::show_model() {
  system_caption->setText(QString::fromUtf8(Msg(model_->caption().c_str())));
  const bool same_dimensions = dimensions->count() == static_cast<int>(model_->dimensions().size());
  if (!same_dimensions) fill_unit_list(dimensions, model_->dimensions(), model_->dimension());
  {
    const QSignalBlocker quiet(dimensions);
    dimensions->setCurrentRow(model_->dimension());
  }
  bool same_units = units->count() == static_cast<int>(model_->units().size());
  for (int i = 0; same_units && i < units->count(); ++i) same_units = units->item(i)->text() == qs(model_->units()[i]);
  if (!same_units) fill_unit_list(units, model_->units(), model_->unit());
  {
    const QSignalBlocker quiet(units);
    units->setCurrentRow(model_->unit());
  }
  dimensions->setEnabled(model_->lists_enabled());
  units->setEnabled(model_->lists_enabled());
  details->setText(details_text(model_->selected_unit_details(), model_->shown_system()));
  insert_button->setText(QString::fromUtf8(Msg(model_->insert_text_key())));
  insert_button->setEnabled(model_->insert_enabled());
  ok_button->setEnabled(model_->insert_enabled());
  ok_button->setDefault(model_->ok_is_default());
  cancel_button->setDefault(!model_->ok_is_default());
  if (model_->inserted_once()) cancel_button->setText(QString::fromUtf8(Msg("VarCloseDlgButton")));
}

void CInsertUnitDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) sync();
}

void CInsertUnitDialog::on_insert() {
  model_->insert();
  show_model();
}

CInsertUnitDialog* show_insert_unit(QWidget* parent, ActiveWorksheet active) {
  return show_single_modeless(open_insert_unit(), [&]() -> CInsertUnitDialog* {
    try {
      return new CInsertUnitDialog(std::move(active), parent);
    } catch (const units_class_error&) {
      return nullptr;
    }
  });
}

}  // namespace desk
