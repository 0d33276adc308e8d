#include "script_wizard_sheets.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/gated_wizard_page.h"
#include "desktop/named_widget.h"
#include "tsscript/script_wizard_model.h"

namespace desk {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QSpinBox* port_box(const char* name, int value) {
  auto* box = named<QSpinBox>(name);
  box->setRange(0, 4);
  box->setValue(value);
  return box;
}

}  // namespace

ScriptWizardSheet::ScriptWizardSheet(tsscript::ScriptWizardModel& model, QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(tr("Wizard"));

  auto* classes = named<QListWidget>("Classes");
  for (const auto& c : model_.classes()) classes->addItem(qs(c.display));
  if (model_.selected_class >= 0 && model_.selected_class < classes->count()) classes->setCurrentRow(model_.selected_class);
  auto* list = new QRadioButton(tr("An object of a registered class"));
  auto* file = named<QRadioButton>("File", tr("An existing file"));
  (model_.file_choice ? file : list)->setChecked(true);
  auto* check = new QCheckBox(tr("Link to the file"));
  check->setChecked(model_.file_check);
  auto* path = named<QLineEdit>("Path", qs(model_.path));
  path->setMaxLength(255);
  auto* browse = new QPushButton(tr("Browse..."));
  auto* page1 = new GatedWizardPage([file, path] { return !file->isChecked() || !path->text().isEmpty(); },
                                    [this, file, check, path, classes] {
                                      model_.file_choice = file->isChecked();
                                      model_.file_check = check->isChecked();
                                      model_.path = path->text().toStdString();
                                      if (classes->currentRow() >= 0) model_.selected_class = classes->currentRow();
                                      return model_.page1_next_enabled();
                                    });
  page1->setTitle(tr("The object the script drives"));
  auto* l1 = new QVBoxLayout(page1);
  l1->addWidget(list);
  l1->addWidget(classes);
  l1->addWidget(file);
  l1->addWidget(path);
  l1->addWidget(browse);
  l1->addWidget(check);
  const auto show_choice = [file, classes, path] {
    const bool chosen = file->isChecked();
    classes->setVisible(!chosen);
    path->setVisible(chosen);
    path->setEnabled(chosen);
  };
  connect(list, &QRadioButton::toggled, this, [show_choice, page1] { show_choice(), page1->changed(); });
  connect(path, &QLineEdit::textChanged, this, [page1] { page1->changed(); });
  connect(browse, &QPushButton::clicked, this, [this, path] {
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Choose a File"), path->text());
    if (!chosen.isEmpty()) path->setText(chosen);
  });
  connect(classes, &QListWidget::itemDoubleClicked, this, [this] { next(); });
  addPage(page1);

  auto* engines = named<QListWidget>("Engines");
  for (const auto& e : model_.engines()) engines->addItem(qs(e.display));
  if (engines->count() > 0) engines->setCurrentRow(0);
  auto* page2 = new GatedWizardPage(nullptr, [this, engines] {
    if (engines->currentRow() >= 0) model_.selected_engine = engines->currentRow();
    return true;
  });
  page2->setTitle(tr("The script language"));
  (new QVBoxLayout(page2))->addWidget(engines);
  connect(engines, &QListWidget::itemDoubleClicked, this, [this] { next(); });
  addPage(page2);

  auto* inputs = port_box("Inputs", model_.inputs);
  auto* outputs = port_box("Outputs", model_.outputs);
  auto* name = named<QLineEdit>("Name", qs(model_.object_name));
  name->setMaxLength(static_cast<int>(tsscript::kMaxObjectName));
  auto* page3 = new GatedWizardPage(nullptr, [this, inputs, outputs, name] {
    model_.inputs = inputs->value();
    model_.outputs = outputs->value();
    model_.object_name = name->text().toStdString();
    std::string why;
    return model_.page3_valid(why);
  });
  page3->setTitle(tr("Ports and name"));
  auto* l3 = new QFormLayout(page3);
  l3->addRow(tr("Number of inputs"), inputs);
  l3->addRow(tr("Number of outputs"), outputs);
  l3->addRow(tr("Object name"), name);
  addPage(page3);
  show_choice();
}

ExportWizardSheet::ExportWizardSheet(tsscript::ExportWizardModel& model, QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(tr("Wizard"));
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  auto* name = named<QLineEdit>("Name", qs(model_.name));
  auto* path = named<QLineEdit>("Path", qs(model_.path));
  // The typed name and path into the model, then `settle` (which may change the path) shown.
  const auto take_name = [this, name, path](void (tsscript::ExportWizardModel::*settle)()) {
    model_.name = name->text().toStdString();
    model_.path = path->text().toStdString();
    (model_.*settle)();
    path->setText(qs(model_.path));
  };
  auto* page1 = new GatedWizardPage([name, path] { return !name->text().isEmpty() && !path->text().isEmpty(); },
                                    [this, take_name] {
                                      take_name(&tsscript::ExportWizardModel::path_changed);
                                      return model_.next_enabled();
                                    });
  page1->setTitle(tr("Export As Component"));
  auto* browse = new QPushButton(tr("Browse..."));
  auto* l1 = new QFormLayout(page1);
  l1->addRow(tr("Component name"), name);
  l1->addRow(tr("File"), path);
  l1->addRow(QString(), browse);
  connect(name, &QLineEdit::textChanged, this, [page1] { page1->changed(); });
  connect(path, &QLineEdit::textChanged, this, [page1] { page1->changed(); });
  connect(name, &QLineEdit::editingFinished, this, [take_name] { take_name(&tsscript::ExportWizardModel::name_done); });
  connect(browse, &QPushButton::clicked, this, [this, name, path] {
    model_.name = name->text().toStdString();
    model_.path = path->text().toStdString();
    model_.name_done();
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Export As Component"), qs(model_.path),
                                                        tr("Component Files (*.tsm);;All Files (*)"));
    if (!chosen.isEmpty()) path->setText(chosen);
  });
  addPage(page1);

  auto* password = named<QLineEdit>("Password");
  password->setEchoMode(QLineEdit::Password);
  auto* confirmation = named<QLineEdit>("Confirmation");
  confirmation->setEchoMode(QLineEdit::Password);
  auto* page2 = new GatedWizardPage(nullptr, [this, password, confirmation] {
    model_.password = password->text().toStdString();
    model_.confirmation = confirmation->text().toStdString();
    std::string why;
    if (!model_.finish(why)) {
      if (warn) warn(qs(why));
      return false;
    }
    return true;
  });
  page2->setTitle(tr("Password"));
  auto* l2 = new QFormLayout(page2);
  l2->addRow(tr("Password"), password);
  l2->addRow(tr("Password again"), confirmation);
  addPage(page2);
}

}  // namespace desk
