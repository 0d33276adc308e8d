#include "desktop/script_component_dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizardPage>

#include "desktop/script_editor_frame.h"
#include "desktop/script_worksheet_source.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"
#include "tsscript/script_dialogs.h"
#include "tsscript/script_wizard_model.h"

namespace desk {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Next stays disabled while `ready` answers false.
class ScriptCompPage final : public QWizardPage {
 public:
  explicit ScriptCompPage(std::function<bool()> ready) : ready_(std::move(ready)) {}
  bool isComplete() const override { return !ready_ || ready_(); }
  void changed() { Q_EMIT completeChanged(); }

 private:
  std::function<bool()> ready_;
};

QSpinBox* port_box(int value) {
  auto* box = new QSpinBox;
  box->setRange(0, 4);
  box->setValue(value);
  return box;
}

}  // namespace

ScriptKeyChars javascript_key_chars() {
  ScriptKeyChars k;
  k.case_sensitive = true;
  k.fix_case = false;
  k.quotes = "\"'";
  k.comment1 = '/';
  k.comment2 = '/';
  k.keywords =
      " break case catch class const continue default delete do else export extends finally for function"
      " if import in instanceof let new return switch this throw try typeof var void while with"
      " Array Boolean Date Error Function JSON Math Number Object RegExp String"
      " isFinite isNaN parseFloat parseInt"
      " abs acos asin atan atan2 ceil cos exp floor log max min pow random round sin sqrt tan"
      " alert errmsg Recalculate ClientWidth ClientHeight WindowEvents";
  // Words are matched without their object: Math.PI colours as Math and PI.
  k.constants = " true false null undefined NaN Infinity E LN10 LN2 LOG10E LOG2E PI SQRT1_2 SQRT2";
  return k;
}

ScriptWizardSheet::ScriptWizardSheet(tsscript::ScriptWizardModel& model, QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(tr("Wizard"));

  auto* page1 = new ScriptCompPage([this] { return !file_->isChecked() || !path_->text().isEmpty(); });
  page1->setTitle(tr("The object the script drives"));
  classes_ = new QListWidget;
  for (const auto& c : model_.classes()) classes_->addItem(qs(c.display));
  if (model_.selected_class >= 0 && model_.selected_class < classes_->count()) classes_->setCurrentRow(model_.selected_class);
  list_ = new QRadioButton(tr("An object of a registered class"));
  file_ = new QRadioButton(tr("An existing file"));
  (model_.file_choice ? file_ : list_)->setChecked(true);
  check_ = new QCheckBox(tr("Link to the file"));
  check_->setChecked(model_.file_check);
  path_ = new QLineEdit(qs(model_.path));
  path_->setMaxLength(255);
  auto* browse = new QPushButton(tr("Browse..."));
  auto* l1 = new QVBoxLayout(page1);
  l1->addWidget(list_);
  l1->addWidget(classes_);
  l1->addWidget(file_);
  l1->addWidget(path_);
  l1->addWidget(browse);
  l1->addWidget(check_);
  connect(list_, &QRadioButton::toggled, this, [this, page1] { show_choice(), page1->changed(); });
  connect(path_, &QLineEdit::textChanged, this, [page1] { page1->changed(); });
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Choose a File"), path_->text());
    if (!chosen.isEmpty()) path_->setText(chosen);
  });
  connect(classes_, &QListWidget::itemDoubleClicked, this, [this] { next(); });
  addPage(page1);

  auto* page2 = new ScriptCompPage(nullptr);
  page2->setTitle(tr("The script language"));
  engines_ = new QListWidget;
  for (const auto& e : model_.engines()) engines_->addItem(qs(e.display));
  if (engines_->count() > 0) engines_->setCurrentRow(0);
  (new QVBoxLayout(page2))->addWidget(engines_);
  connect(engines_, &QListWidget::itemDoubleClicked, this, [this] { next(); });
  addPage(page2);

  auto* page3 = new ScriptCompPage(nullptr);
  page3->setTitle(tr("Ports and name"));
  inputs_ = port_box(model_.inputs);
  outputs_ = port_box(model_.outputs);
  name_ = new QLineEdit(qs(model_.object_name));
  name_->setMaxLength(static_cast<int>(tsscript::kMaxObjectName));
  auto* l3 = new QFormLayout(page3);
  l3->addRow(tr("Number of inputs"), inputs_);
  l3->addRow(tr("Number of outputs"), outputs_);
  l3->addRow(tr("Object name"), name_);
  addPage(page3);
  show_choice();
}

void ScriptWizardSheet::show_choice() {
  const bool file = file_->isChecked();
  classes_->setVisible(!file);
  path_->setVisible(file);
  path_->setEnabled(file);
}

bool ScriptWizardSheet::validateCurrentPage() {
  switch (currentId()) {
    case 0:
      model_.file_choice = file_->isChecked();
      model_.file_check = check_->isChecked();
      model_.path = path_->text().toStdString();
      if (classes_->currentRow() >= 0) model_.selected_class = classes_->currentRow();
      return model_.page1_next_enabled();
    case 1:
      if (engines_->currentRow() >= 0) model_.selected_engine = engines_->currentRow();
      return true;
    default: {
      model_.inputs = inputs_->value();
      model_.outputs = outputs_->value();
      model_.object_name = name_->text().toStdString();
      std::string why;
      return model_.page3_valid(why);
    }
  }
}

ExportWizardSheet::ExportWizardSheet(tsscript::ExportWizardModel& model, QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(tr("Wizard"));
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  auto* page1 = new ScriptCompPage([this] { return !name_->text().isEmpty() && !path_->text().isEmpty(); });
  page1->setTitle(tr("Export As Component"));
  name_ = new QLineEdit(qs(model_.name));
  path_ = new QLineEdit(qs(model_.path));
  auto* browse = new QPushButton(tr("Browse..."));
  auto* l1 = new QFormLayout(page1);
  l1->addRow(tr("Component name"), name_);
  l1->addRow(tr("File"), path_);
  l1->addRow(QString(), browse);
  connect(name_, &QLineEdit::textChanged, this, [page1] { page1->changed(); });
  connect(path_, &QLineEdit::textChanged, this, [page1] { page1->changed(); });
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    model_.name = name_->text().toStdString();
    model_.path = path_->text().toStdString();
    model_.name_done();
    path_->setText(qs(model_.path));
  });
  connect(browse, &QPushButton::clicked, this, [this] {
    model_.name = name_->text().toStdString();
    model_.path = path_->text().toStdString();
    model_.name_done();
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export As Component"), qs(model_.path),
                                                        tr("Component Files (*.tsm);;All Files (*)"));
    if (!chosen.isEmpty()) path_->setText(chosen);
  });
  addPage(page1);

  auto* page2 = new ScriptCompPage(nullptr);
  page2->setTitle(tr("Password"));
  password_ = new QLineEdit;
  password_->setEchoMode(QLineEdit::Password);
  confirmation_ = new QLineEdit;
  confirmation_->setEchoMode(QLineEdit::Password);
  auto* l2 = new QFormLayout(page2);
  l2->addRow(tr("Password"), password_);
  l2->addRow(tr("Password again"), confirmation_);
  addPage(page2);
}

bool ExportWizardSheet::validateCurrentPage() {
  if (currentId() == 0) {
    model_.name = name_->text().toStdString();
    model_.path = path_->text().toStdString();
    model_.path_changed();
    path_->setText(qs(model_.path));
    return model_.next_enabled();
  }
  model_.password = password_->text().toStdString();
  model_.confirmation = confirmation_->text().toStdString();
  std::string why;
  if (!model_.finish(why)) {
    if (warn) warn(qs(why));
    return false;
  }
  return true;
}

void install_script_component_dialogs(SiteServices& site, QWidget* parent) {
  install_script_worksheet_source(site);
  tsscript::ScriptDialogs d;
  d.edit_script = [parent](std::string& text, const std::function<void(const std::string&)>& apply) {
    ScriptEditorFrameModel m;
    m.title = "Text";
    m.help_context = 3300;
    m.contents = text;
    m.set_key_chars(javascript_key_chars());
    m.apply_proc = [apply](const std::string& t, long) { apply(t); };
    m.import_name = [parent](std::string& path) {
      const QString p = QFileDialog::getOpenFileName(parent, QObject::tr("Script Import"), QString::fromStdString(path),
                                                     QObject::tr("Script Files (*.scr);;All Files (*)"));
      path = p.toStdString();
      return !p.isEmpty();
    };
    m.export_name = [parent](std::string& path) {
      const QString p = QFileDialog::getSaveFileName(parent, QObject::tr("Script Export"), QString::fromStdString(path),
                                                     QObject::tr("Script Files (*.scr);;All Files (*)"));
      path = p.toStdString();
      return !p.isEmpty();
    };
    if (edit_script(m, parent) != kScriptEditorKept) return false;
    text = m.contents;
    return true;
  };
  d.export_component = [parent](tsscript::ExportWizardModel& m) {
    ExportWizardSheet sheet(m, parent);
    return sheet.exec() == QDialog::Accepted;
  };
  d.wizard = [parent](tsscript::ScriptWizardModel& m) {
    ScriptWizardSheet sheet(m, parent);
    return sheet.exec() == QDialog::Accepted;
  };
  d.check_password = [parent](const std::string& password) {
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QObject::tr("Password"), QObject::tr("Password"),
                                                QLineEdit::Password, QString(), &ok);
    if (!ok) return false;
    if (typed.toStdString() == password) return true;
    QMessageBox::warning(parent, QObject::tr("Password"), QObject::tr("Invalid Password"));
    return false;
  };
  site.offer(tsscript::ScriptDialogs::iid, lwfc::make_service_table(std::move(d)).Get());
}

}  // namespace desk
