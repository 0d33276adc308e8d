#include "desktop/small_dialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/file_dialog.h"
#include "desktop/modal_runner.h"
#include "qt_strings.h"
#include "desktop/program_folders.h"
#include "desktop/property_sheet.h"
#include "platform/message_texts.h"

// The resources of a static library are registered by hand (outside any namespace).
static void init_dialogs_resources() { Q_INIT_RESOURCE(dialogs); }

namespace desk {

// ---- tip of the day

QString default_tips_path(const ProfileStore& store) {
  const std::string language = TipOfTheDay::resource_language(store);
  const QString beside = qs(TipOfTheDay::tips_file(QCoreApplication::applicationDirPath().toStdString(), language));
  if (QFile::exists(beside)) return beside;
  return qs(TipOfTheDay::tips_file(program_data_folder().toStdString(), language));
}

CTipDlg::CTipDlg(ProfileStore& store, const QString& tips_path, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<TipOfTheDay>(store, tips_path.toStdString())) {
  setWindowTitle(tr("Tip of the Day"));
  auto* heading = new QLabel(tr("Did you know..."), this);
  QFont bold = system_dialog_font();
  bold.setBold(true);
  heading->setFont(bold);
  tip = new QLabel(qs(model_->tip()), this);
  tip->setWordWrap(true);
  tip->setFont(system_dialog_font());
  tip->setMinimumSize(320, 90);
  tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  tip->setAutoFillBackground(true);
  QPalette white = tip->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  tip->setPalette(white);
  show_at_start = new QCheckBox(tr("&Show tips at start"), this);
  show_at_start->setChecked(model_->show_at_start());
  next = new QPushButton(tr("&Next Tip"), this);
  next->setEnabled(model_->has_file());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->addButton(next, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(tip, 1);
  layout->addWidget(show_at_start);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(next, &QPushButton::clicked, this, [this] {
    model_->next();
    tip->setText(qs(model_->tip()));
  });
}

CTipDlg::~CTipDlg() = default;

void CTipDlg::accept() {
  model_->set_show_at_start(show_at_start->isChecked());
  model_->accept();
  QDialog::accept();
}

bool show_tip_of_the_day(QWidget* parent, bool at_start, ProfileStore& store, const QString& tips_path) {
  if (at_start && store.read_int("Tip", "Startup", 1) == 0) return false;
  CTipDlg dialog(store, tips_path, parent);
  run_modal(dialog);
  return true;
}

bool show_tip_of_the_day(QWidget* parent, bool at_start) {
  AppProfileStore store;
  return show_tip_of_the_day(parent, at_start, store, default_tips_path(store));
}

// ---- About

AboutText about_text() {
  AboutText about;
  about.name = QString::fromUtf8(Msg("FeatureAppName"));
  about.version = QCoreApplication::translate("CAboutDlg", "Version %1").arg(QStringLiteral(TS_PROGRAM_VERSION));
  init_dialogs_resources();
  QFile file(QStringLiteral(":/dialogs/about.txt"));
  if (file.open(QIODevice::ReadOnly)) about.text = QString::fromUtf8(file.readAll()).trimmed();
  return about;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  const AboutText about = about_text();
  setWindowTitle(tr("About %1").arg(about.name));
  auto* name = new QLabel(about.name, this);
  QFont bold = system_dialog_font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  name->setFont(bold);
  auto* version = new QLabel(about.version, this);
  text = new QLabel(about.text, this);
  text->setWordWrap(true);
  text->setMinimumWidth(360);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name);
  layout->addWidget(version);
  layout->addWidget(text, 1);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

void show_about(QWidget* parent) {
  CAboutDlg dialog(parent);
  run_modal(dialog);
}

// ---- New

QString CNewDlg::blank_label() { return tr("Blank Worksheet"); }
QString CNewDlg::normal_label() { return QStringLiteral("Normal"); }

CNewDlg::CNewDlg(const TemplateCatalogue& catalogue, QWidget* parent) : QDialog(parent), catalogue_(catalogue) {
  setWindowTitle(tr("New"));
  list = new QListWidget(this);
  auto* blank = new QListWidgetItem(blank_label(), list);
  blank->setData(Qt::UserRole, -1);
  for (const TemplateEntry& entry : catalogue_.entries()) {
    auto* item = new QListWidgetItem(qs(entry.name), list);
    item->setData(Qt::UserRole, entry.user ? 1 : 0);
  }
  list->setCurrentRow(0);
  for (int row = 1; row < list->count(); ++row) {
    if (list->item(row)->text().startsWith(normal_label())) {
      list->setCurrentRow(row);
      break;
    }
  }
  browse = new QPushButton(tr("&Browse..."), this);
  auto* buttons = ok_cancel_buttons(this);
  buttons->addButton(browse, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Create a worksheet from:"), this));
  layout->addWidget(list, 1);
  layout->addWidget(buttons);
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(browse, &QPushButton::clicked, this, &CNewDlg::browse_template);
}

void CNewDlg::accept() {
  const QListWidgetItem* item = list->currentItem();
  if (item == nullptr) return;
  const int kind = item->data(Qt::UserRole).toInt();
  result_ = kind < 0 ? QString() : qs(catalogue_.path_of({item->text().toStdString(), kind == 1}));
  QDialog::accept();
}

void CNewDlg::browse_template() {
  // The templates dialog remembers its own folder; it starts in the program's templates.
  static constexpr QUuid kTemplateDialog{0xD533B199, 0xF2DC, 0x4E6D, 0xAE, 0xF0, 0xFA, 0x7C, 0x94, 0x50, 0x74, 0xB2};
  CTSFileDialogEx dialog(kTemplateDialog, true, QStringLiteral("tst"), qs(catalogue_.program_template_folder()) + "/",
                         tr("Worksheet templates (*.tst)"), this);
  dialog.request().title = tr("Choose a Template");
  dialog.request().file_must_exist = true;
  if (!dialog.DoModal() || dialog.GetPathName().isEmpty()) return;
  result_ = dialog.GetPathName();
  QDialog::accept();
}

TemplateCatalogue default_template_catalogue() {
  return TemplateCatalogue(program_data_folder().toStdString(), user_data_folder().toStdString());
}

std::optional<QString> choose_new_template(QWidget* parent, const TemplateCatalogue& catalogue) {
  CNewDlg dialog(catalogue, parent);
  if (run_modal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.result_path();
}

std::optional<QString> choose_new_template(QWidget* parent) {
  return choose_new_template(parent, default_template_catalogue());
}

}  // namespace desk
