#include "desktop/paste_special_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "desktop/dialog_buttons.h"
#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"

namespace desk {

PasteSpecialDialog::PasteSpecialDialog(std::vector<PasteSpecialEntry> entries, QWidget* parent)
    : QDialog(parent), entries_(std::move(entries)) {
  setWindowTitle(tr("Paste Special"));
  set_help_context(*this, kPasteSpecialHelp);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("As:"), this));
  list_ = new QListWidget(this);
  for (const PasteSpecialEntry& e : entries_) list_->addItem(QString::fromStdString(e.name));
  layout->addWidget(list_);
  result_ = new QLabel(this);
  result_->setWordWrap(true);
  layout->addWidget(result_);
  auto* buttons = add_ok_cancel_buttons(this, layout);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  connect(list_, &QListWidget::currentRowChanged, this, [this, ok](int row) {
    const bool valid = row >= 0 && row < static_cast<int>(entries_.size());
    ok->setEnabled(valid);
    result_->setText(valid ? QString::fromStdString(entries_[static_cast<size_t>(row)].result) : QString());
  });
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  ok->setEnabled(false);
  if (!entries_.empty()) list_->setCurrentRow(0);
}

std::optional<std::string> PasteSpecialDialog::chosen() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[static_cast<size_t>(row)].name;
}

bool run_paste_special(QWidget* parent, docDocument& doc) {
  std::shared_ptr<const ClipDataSource> source = read_from_host_clipboard(application_host().clipboard());
  if (source == nullptr || source->empty()) return false;
  set_clipboard_contents(source);
  const ClipDataObject data(source);
  std::vector<PasteSpecialEntry> entries =
      paste_special_entries(paste_place_at_cursor(doc, data), paste_formats_of(data, doc));
  if (entries.empty()) {
    show_message_box(parent, QObject::tr("The Clipboard holds nothing that can be pasted here."), true);
    return false;
  }
  PasteSpecialDialog dialog(std::move(entries), parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  const std::optional<std::string> name = dialog.chosen();
  if (!name) return false;
  paste_special(doc, data, *name);
  return true;
}

}  // namespace desk
