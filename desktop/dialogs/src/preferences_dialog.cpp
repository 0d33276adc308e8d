#include "desktop/preferences_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <functional>

#include "desktop/field_binding.h"
#include "desktop/file_dialog.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "web_page_controls.h"

namespace desk {

namespace {

const char* const kRestartMessage =
    "The new language takes effect the next time you start the program.";

// A spin box whose arrows step through the model: at a limit the step beeps and changes nothing.
class ModelSpinBox : public QSpinBox {
 public:
  ModelSpinBox(int low, int high, std::function<bool(bool up)> step, QWidget* parent)
      : QSpinBox(parent), step_(std::move(step)) {
    setRange(low, high);
  }
  void stepBy(int steps) override {
    for (int i = 0; i < (steps < 0 ? -steps : steps); ++i)
      if (!step_(steps > 0)) QApplication::beep();
  }

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

 private:
  std::function<bool(bool up)> step_;
};

void set_checked_silently(QAbstractButton* button, bool on) {
  const bool was = button->blockSignals(true);
  button->setChecked(on);
  button->blockSignals(was);
}

}  // namespace

// ---- settings page

CSettings::CSettings(SettingsPage& model, QWidget* parent) : PreferencesPage(parent), model_(model) {
  tip_at_start = new QCheckBox(tr("Show the &tip of the day at start"), this);
  resources_at_start = new QCheckBox(tr("Open the &resource centre at start"), this);
  win_keys = new QCheckBox(tr("Standard &keyboard shortcuts"), this);
  smart_equal_signs = new QCheckBox(tr("Smart &equal signs"), this);
  recent_files = new ModelSpinBox(0, SettingsPage::kMaxRecentFiles, [this](bool up) {
    model_.recent_files = recent_files->value();
    const bool moved = model_.step_recent_files(up);
    recent_files->setValue(model_.recent_files);
    return moved;
  }, this);
  undo_limit = new ModelSpinBox(SettingsPage::kMinUndo, SettingsPage::kMaxUndo, [this](bool up) {
    model_.undo_limit = undo_limit->value();
    const bool moved = model_.step_undo_limit(up);
    undo_limit->setValue(model_.undo_limit);
    return moved;
  }, this);
  folder = new CPathLabel(this);
  browse = new QPushButton(tr("&Browse..."), this);
  auto* folder_row = new QHBoxLayout;
  folder_row->addWidget(folder, 1);
  folder_row->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(tr("Recent &files listed:"), recent_files);
  form->addRow(tr("&Undo steps kept:"), undo_limit);
  form->addRow(tr("Default worksheet folder:"), folder_row);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* box : {static_cast<QWidget*>(tip_at_start), static_cast<QWidget*>(resources_at_start),
                       static_cast<QWidget*>(win_keys), static_cast<QWidget*>(smart_equal_signs)})
    layout->addWidget(box);
  layout->addLayout(form);
  layout->addStretch(1);
  connect(browse, &QPushButton::clicked, this, &CSettings::browse_folder);
}

namespace {

// The settings page's boxes and the settings they show.
using SettingsCheck = FieldBinding<CSettings, QCheckBox, SettingsPage, bool>;
constexpr SettingsCheck kSettingsChecks[] = {
    {&CSettings::tip_at_start, &SettingsPage::tip_at_start},
    {&CSettings::resources_at_start, &SettingsPage::resources_at_start},
    {&CSettings::win_keys, &SettingsPage::win_keys},
    {&CSettings::smart_equal_signs, &SettingsPage::smart_equal_signs},
};
using SettingsSpin = FieldBinding<CSettings, QSpinBox, SettingsPage, int>;
constexpr SettingsSpin kSettingsSpins[] = {
    {&CSettings::recent_files, &SettingsPage::recent_files},
    {&CSettings::undo_limit, &SettingsPage::undo_limit},
};

}  // namespace

void CSettings::load() {
  for (const SettingsCheck& c : kSettingsChecks) (this->*c.widget)->setChecked(model_.*c.value);
  for (const SettingsSpin& n : kSettingsSpins) (this->*n.widget)->setValue(model_.*n.value);
  folder->set_path(qs(model_.worksheet_folder));
}

void CSettings::store() {
  for (const SettingsCheck& c : kSettingsChecks) model_.*c.value = (this->*c.widget)->isChecked();
  for (const SettingsSpin& n : kSettingsSpins) model_.*n.value = (this->*n.widget)->value();
  model_.worksheet_folder = folder->path().toStdString();
}

void CSettings::browse_folder() {
  QFileDialog chooser(this, tr("Choose the default worksheet folder"), folder->path());
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  if (run_modal(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
    folder->set_path(chooser.selectedFiles().first());
}

// ---- HTML options page

CWebOptions::CWebOptions(WebOptionsPage& model, QWidget* parent) : PreferencesPage(parent), model_(model) {
  const auto group = [this](const QString& title, QRadioButton* (&buttons)[2], const QString& first,
                            const QString& second, QWidget* extra) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    auto* ids = new QButtonGroup(box);
    buttons[0] = new QRadioButton(first, box);
    buttons[1] = new QRadioButton(second, box);
    for (int i = 0; i < 2; ++i) {
      ids->addButton(buttons[i], i);
      layout->addWidget(buttons[i]);
      connect(buttons[i], &QRadioButton::clicked, this, [this] {
        store();
        update_enabled();
      });
    }
    if (extra) layout->addWidget(extra);
    return box;
  };
  renderer = new QComboBox(this);
  renderer->addItems({tr("Plug-in object"), tr("MathML in the page")});
  quality = new QSpinBox(this);
  quality->setRange(WebOptionsPage::kMinQuality, WebOptionsPage::kMaxQuality);
  quality->setPrefix(tr("Quality: "));
  auto* template_row = new QWidget(this);
  auto* row = new QHBoxLayout(template_row);
  row->setContentsMargins(0, 0, 0, 0);
  template_path = new QLineEdit(template_row);
  template_browse = new QPushButton(tr("B&rowse..."), template_row);
  row->addWidget(template_path, 1);
  row->addWidget(template_browse);
  auto* layout_ = new QVBoxLayout(this);
  layout_->addWidget(group(tr("Equations"), mathml, tr("As &pictures"), tr("As &MathML"), renderer));
  layout_->addWidget(group(tr("Pictures"), images, tr("P&NG"), tr("&JPEG"), quality));
  layout_->addWidget(group(tr("Page layout"), layout, tr("P&lain page"), tr("From a &template page"), template_row));
  layout_->addStretch(1);
  connect(template_path, &QLineEdit::textEdited, this, [this] { store(); });
  connect(template_browse, &QPushButton::clicked, this, &CWebOptions::browse_template);
}

void CWebOptions::load() {
  const auto check = [](QRadioButton* (&buttons)[2], int index) {
    for (int i = 0; i < 2; ++i) set_checked_silently(buttons[i], i == index);
  };
  check(mathml, model_.mathml);
  check(images, model_.images);
  check(layout, model_.layout);
  renderer->setCurrentIndex(model_.renderer >= 0 && model_.renderer < renderer->count() ? model_.renderer : -1);
  template_path->setText(qs(model_.template_path));
  quality->setValue(static_cast<int>(model_.quality));
  update_enabled();
}

void CWebOptions::store() {
  const auto index = [](QRadioButton* (&buttons)[2]) { return buttons[0]->isChecked() ? 0 : buttons[1]->isChecked() ? 1 : -1; };
  model_.mathml = index(mathml);
  model_.images = index(images);
  model_.layout = index(layout);
  model_.renderer = renderer->currentIndex();
  model_.template_path = template_path->text().toStdString();
  model_.quality = static_cast<unsigned>(quality->value());
}

void CWebOptions::update_enabled() {
  enable_web_page_controls(model_, renderer, quality, template_path, template_browse);
}

void CWebOptions::browse_template() {
  QString chosen, address;
  if (!GetOpenFile(chosen, address, this, QStringLiteral("htm"), tr("Web pages (*.htm *.html);;All files (*)"),
                   tr("Choose the template page"), kWebTemplateDialog))
    return;
  template_path->setText(chosen);
  store();
}

// ---- security page

CSecurityProps::CSecurityProps(SecurityPage& model, QWidget* parent) : PreferencesPage(parent), model_(model) {
  auto* layout = new QVBoxLayout(this);
  auto* ids = new QButtonGroup(this);
  const QString names[3] = {tr("&Low: turn scripted components off"), tr("&Medium: ask for each worksheet"),
                            tr("&High trust: run scripted components")};
  for (int i = 0; i < 3; ++i) {
    levels[i] = new QRadioButton(names[i], this);
    ids->addButton(levels[i], i);
    layout->addWidget(levels[i]);
    connect(levels[i], &QRadioButton::clicked, this, [this] {
      store();
      description->setText(qs(model_.description()));
    });
  }
  description = new QLabel(this);
  description->setWordWrap(true);
  layout->addWidget(description);
  layout->addStretch(1);
}

void CSecurityProps::load() {
  // A level outside 0 to 2 checks no button.
  auto* group = levels[0]->group();
  group->setExclusive(false);
  for (int i = 0; i < 3; ++i) set_checked_silently(levels[i], i == model_.level);
  group->setExclusive(true);
  description->setText(qs(model_.description()));
}

void CSecurityProps::store() {
  for (int i = 0; i < 3; ++i)
    if (levels[i]->isChecked()) model_.level = i;
}

// ---- languages page

CLanguage::CLanguage(LanguagePage& model, QWidget* parent) : PreferencesPage(parent), model_(model) {
  resource_language = new QComboBox(this);
  math_language = new QComboBox(this);
  spell_language = new QComboBox(this);
  dialect = new QComboBox(this);
  dialect->addItems({tr("American"), tr("British (-ise)"), tr("British (-ize)")});
  dialect->setCurrentIndex(-1);
  dialect_label = new QLabel(tr("&Dialect:"), this);
  dialect_label->setBuddy(dialect);
  auto* form = new QFormLayout(this);
  form->addRow(tr("&Menus and dialogs:"), resource_language);
  form->addRow(tr("&Functions:"), math_language);
  form->addRow(tr("&Spelling:"), spell_language);
  form->addRow(dialect_label, dialect);
  connect(spell_language, &QComboBox::currentIndexChanged, this, [this](int index) {
    model_.spell = index;
    model_.spell_changed();
    show_dialect();
  });
}

void CLanguage::load() {
  for (QComboBox* box : {resource_language, math_language, spell_language}) {
    const bool was = box->blockSignals(true);
    if (model_.boxes_enabled) {
      box->clear();
      for (int language : model_.offered) box->addItem(qs(LanguagePage::display_name(language)));
    }
    box->setEnabled(model_.boxes_enabled);
    box->blockSignals(was);
  }
  if (!model_.boxes_enabled) return;
  const bool was = spell_language->blockSignals(true);
  resource_language->setCurrentIndex(model_.resource);
  math_language->setCurrentIndex(model_.math);
  spell_language->setCurrentIndex(model_.spell);
  spell_language->blockSignals(was);
  show_dialect();
}

void CLanguage::show_dialect() {
  dialect->setCurrentIndex(model_.dialect);
  dialect->setEnabled(model_.dialect_enabled);
  dialect_label->setEnabled(model_.dialect_enabled);
}

void CLanguage::store() {
  if (!model_.boxes_enabled) return;
  model_.resource = resource_language->currentIndex();
  model_.math = math_language->currentIndex();
  model_.spell = spell_language->currentIndex();
  model_.dialect = dialect->currentIndex();
}

// ---- the sheet

CPreferencesDlg::CPreferencesDlg(ProfileStore& store, const PreferencesHooks& hooks, QWidget* parent, int first_page)
    : CTSPropertySheet(tr("Preferences"), parent, first_page),
      model_(std::make_unique<PreferencesSheet>(
          store, hooks, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString())) {
  settings_ = new CSettings(model_->settings());
  web_ = new CWebOptions(model_->web_options());
  security_ = new CSecurityProps(model_->security());
  languages_ = new CLanguage(model_->languages());
  add_page(settings_, tr("General"));
  add_page(web_, tr("HTML Options"));
  add_page(security_, tr("Security"));
  add_page(languages_, tr("Languages"));
  connect(this, &CTSPropertySheet::pageOpened, this, [this](int index) {
    model_->open_page(index);
    static_cast<PreferencesPage*>(page(index))->load();
  });
}

CPreferencesDlg::~CPreferencesDlg() = default;

void CPreferencesDlg::accept() {
  for (int i = 0; i < page_count(); ++i)
    if (page_opened(i)) static_cast<PreferencesPage*>(page(i))->store();
  if (const auto refusal = model_->validate()) {
    set_active_page(refusal->page);
    show_message_box(this, qs(refusal->message), true);
    return;
  }
  const bool restart = model_->apply();
  CTSPropertySheet::accept();
  if (restart) show_message_box(parentWidget(), tr(kRestartMessage), false);
}

bool run_preferences(QWidget* parent, ProfileStore& store, const PreferencesHooks& hooks, int first_page) {
  CPreferencesDlg sheet(store, hooks, parent, first_page);
  return run_modal(sheet) == QDialog::Accepted;
}

bool run_preferences(QWidget* parent, const PreferencesHooks& hooks, int first_page) {
  AppProfileStore store;
  return run_preferences(parent, store, hooks, first_page);
}

}  // namespace desk
