#include "rescenter_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <vector>

#include "desktop/dialog_buttons.h"
#include "rescenter/bookmark_list.h"
#include "rescenter/browse_actions.h"
#include "rescenter/handbook_index.h"
#include "rescenter/rescenter_strings.h"
#include "rescenter/resource_center_doc.h"

namespace desk {

// ---- search

SearchDialog::SearchDialog(rc::CResourceCenterDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc), search_(std::make_unique<rc::HandbookSearch>()) {
  setWindowTitle(QStringLiteral("Search"));
  word_ = new QLineEdit(this);
  words_ = new QListWidget(this);
  pages_ = new QListWidget(this);
  status_ = new QLabel(this);
  show_ = new QPushButton(QStringLiteral("List &Pages"), this);
  go_ = new QPushButton(QStringLiteral("&Go to Page"), this);
  prev_ = new QPushButton(QStringLiteral("&Previous"), this);
  next_ = new QPushButton(QStringLiteral("&Next"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {show_, go_, prev_, next_}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(word_);
  layout->addWidget(words_);
  layout->addLayout(buttons);
  layout->addWidget(status_);
  layout->addWidget(pages_);
  search_->LoadWords(doc_.GetDictionaryPath(), doc_.GetReferencePath());
  for (const rc::IndexWord& w : search_->words()) words_->addItem(QString::fromStdString(w.display));
  connect(word_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int i = search_->FindPrefix(text.toStdString());
    // The word found is selected; the typed text stays as typed.
    typing_ = true;
    if (i >= 0) words_->setCurrentRow(i);
    typing_ = false;
  });
  connect(words_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && !typing_) word_->setText(words_->item(row)->text());
    update_buttons();
  });
  connect(words_, &QListWidget::itemDoubleClicked, this, [this] { show_pages(); });
  connect(pages_, &QListWidget::itemDoubleClicked, this, [this] { go_to_page(); });
  connect(pages_, &QListWidget::currentRowChanged, this, [this] { update_buttons(); });
  connect(show_, &QPushButton::clicked, this, [this] { show_pages(); });
  connect(go_, &QPushButton::clicked, this, [this] { go_to_page(); });
  connect(next_, &QPushButton::clicked, this, [this] {
    doc_.MoveToBookRegion(search_->NextOccurrence());
    update_buttons();
  });
  connect(prev_, &QPushButton::clicked, this, [this] {
    doc_.MoveToBookRegion(search_->PrevOccurrence());
    update_buttons();
  });
  update_buttons();
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::show_pages() {
  pages_->clear();
  const int w = words_->currentRow();
  if (w < 0) return;
  search_->ShowPages(w);
  for (const rc::IndexPageRun& run : search_->runs()) {
    const rc::BOOKPAGEENTRY* entry = doc_.page_table().GetEntryAt(run.page);
    // The title without its first character (the blank after the colon of its page line).
    std::string title = "page " + std::to_string(run.page + 1);
    if (entry != nullptr) title = entry->title[0] != '\0' ? std::string(entry->title + 1) : std::string();
    pages_->addItem(QStringLiteral("%1  (%2)").arg(QString::fromStdString(title)).arg(run.count));
  }
  status_->setText(QString::asprintf(rc::rescenter_string(rc::IDS_SEARCH_STATUS), search_->reference_count(),
                                     words_->item(w)->text().toUtf8().constData()));
  update_buttons();
}

void SearchDialog::go_to_page() {
  const int page = search_->GoToPage(pages_->currentRow());
  if (page >= 0) doc_.GoToPageNumber(page, 0);
  doc_.host().update_views();
  update_buttons();
}

void SearchDialog::update_buttons() {
  show_->setEnabled(search_->CanShowPages(words_->currentRow()));
  go_->setEnabled(pages_->currentRow() >= 0);
  next_->setEnabled(search_->CanNext());
  prev_->setEnabled(search_->CanPrev());
}

// ---- history

HistoryDialog::HistoryDialog(rc::CResourceCenterDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setWindowTitle(QStringLiteral("History"));
  list_ = new QListWidget(this);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = box->button(QDialogButtonBox::Ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(box);
  for (int i = 0; i < doc_.visited().Count(); ++i) {
    const rc::CBookStackEntry* e = doc_.visited().At(i);
    if (e == nullptr || e->file.empty()) break;
    auto* item = new QListWidgetItem(QString::fromStdString(e->title), list_);
    item->setData(Qt::UserRole, i);
  }
  ok_->setEnabled(!doc_.IsBusy(3) && !doc_.IsComputing());
  connect(box, &QDialogButtonBox::accepted, this, [this] { open_chosen(); });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { open_chosen(); });
}

void HistoryDialog::open_chosen() {
  if (doc_.IsComputing()) return;
  QListWidgetItem* item = list_->currentItem();
  if (item == nullptr) {
    accept();
    return;
  }
  const rc::CBookStackEntry* e = doc_.visited().At(item->data(Qt::UserRole).toInt());
  if (e == nullptr) {
    reject();
    return;
  }
  const rc::CBookStackEntry entry = *e;  // opening a page adds to the list
  if (!rc::OpenHistoryEntry(doc_, entry)) {
    reject();
    return;
  }
  accept();
}

// ---- bookmark properties

BookmarkPropDialog::BookmarkPropDialog(QWidget* parent, bool is_link, const QString& name, const QString& location)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Properties"));
  name_ = new QLineEdit(name, this);
  location_ = new QLineEdit(location, this);
  location_->setEnabled(is_link);
  auto* box = ok_cancel_buttons(this);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("&Name:"), name_);
  form->addRow(QStringLiteral("&Location:"), location_);
  form->addRow(box);
}

QString BookmarkPropDialog::name() const { return name_->text(); }
QString BookmarkPropDialog::location() const { return location_->text(); }

// ---- bookmark organiser

// The organiser's tree: an item dropped on another moves its entry there.
class BookmarkTree final : public QTreeWidget {
 public:
  BookmarkTree(BookmarkOrganizer& organizer, QWidget* parent) : QTreeWidget(parent), organizer_(organizer) {
    setDragDropMode(QAbstractItemView::InternalMove);
  }

 protected:
  void dropEvent(QDropEvent* e) override {
    QTreeWidgetItem* target = itemAt(e->position().toPoint());
    QTreeWidgetItem* dragged = currentItem();
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    if (dragged != nullptr && target != nullptr) organizer_.move_item(dragged, target);
  }

 private:
  BookmarkOrganizer& organizer_;
};

namespace {
// The organiser's clipboard format.
const QString kBookmarkMime = QStringLiteral("application/x-tessary-bookmark-entry");
}  // namespace

BookmarkOrganizer::BookmarkOrganizer(rc::CBookmarkList& list, QWidget* parent) : QDialog(parent), list_(list) {
  setWindowTitle(QString::fromStdString(list.m_root.strTitle));
  tree_ = new BookmarkTree(*this, this);
  tree_->header()->hide();
  auto* buttons = new QHBoxLayout;
  const std::pair<const char*, void (BookmarkOrganizer::*)()> rows[] = {
      {"New &Folder", &BookmarkOrganizer::new_folder},      {"New &Bookmark...", &BookmarkOrganizer::new_bookmark},
      {"&Properties...", &BookmarkOrganizer::edit_properties}, {"&Delete", &BookmarkOrganizer::delete_selected},
      {"Cu&t", nullptr},                                    {"&Copy", nullptr},
      {"P&aste", &BookmarkOrganizer::paste},
      {"&Open...", nullptr},
      {"Save &As...", nullptr}};
  for (const auto& [text, handler] : rows) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    buttons->addWidget(b);
    const QString label = QString::fromUtf8(text);
    const QString filter = QStringLiteral("Tessary Bookmark File (*.htm *.html);;All Files (*)");
    if (handler != nullptr)
      connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    else if (label == QStringLiteral("&Open..."))
      connect(b, &QPushButton::clicked, this, [this, filter] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(), filter);
        if (!path.isEmpty()) open_file(path.toStdString());
      });
    else if (label == QStringLiteral("Save &As..."))
      connect(b, &QPushButton::clicked, this, [this, filter] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"),
                                                          QString::fromStdString(list_.m_strPath), filter);
        if (!path.isEmpty()) save_as(path.toStdString());
      });
    else
      connect(b, &QPushButton::clicked, this, [this, cut = label == QStringLiteral("Cu&t")] { copy_selected(cut); });
  }
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tree_);
  layout->addLayout(buttons);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::accept);
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    const std::string text = item->text(0).toStdString();
    if (text.empty()) return;
    const size_t at = entry_of(item);
    if (at == rc::CBookmarkList::npos)
      list_.m_root.strTitle = text;
    else
      list_.at(at).strTitle = text;
  });
  fill();
}

size_t BookmarkOrganizer::entry_of(const QTreeWidgetItem* item) const {
  const QVariant v = item != nullptr ? item->data(0, Qt::UserRole) : QVariant();
  return v.isValid() ? static_cast<size_t>(v.toULongLong()) : rc::CBookmarkList::npos;
}

size_t BookmarkOrganizer::selected_entry() const { return entry_of(tree_->currentItem()); }

void BookmarkOrganizer::fill() {
  const QSignalBlocker quiet(tree_);
  tree_->clear();
  auto* root = new QTreeWidgetItem(tree_, QStringList(QString::fromStdString(list_.m_root.strTitle)));
  root->setFlags(root->flags() | Qt::ItemIsEditable);
  std::vector<QTreeWidgetItem*> parents{root};
  for (size_t i = rc::CBookmarkList::kFirstBookmark; i < list_.size(); ++i) {
    const rc::BOOKMARKENTRY& e = list_.at(i);
    const size_t level = e.nLevel < 0 ? 0 : static_cast<size_t>(e.nLevel);
    parents.resize(std::min(parents.size(), level + 1));
    auto* item = new QTreeWidgetItem(parents.back(), QStringList(QString::fromStdString(e.strTitle)));
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setExpanded((e.wFlags & 1) != 0);
    if (e.is_folder()) parents.push_back(item);
  }
  root->setExpanded(true);
}

void BookmarkOrganizer::select_entry(size_t at) {
  for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it)
    if (entry_of(*it) == at) {
      tree_->setCurrentItem(*it);
      return;
    }
}

void BookmarkOrganizer::new_folder() {
  rc::BOOKMARKENTRY folder;
  folder.strTitle = "New Folder";
  const size_t at = list_.InsertEntryAfter(selected_entry(), folder);
  fill();
  select_entry(at);
}

void BookmarkOrganizer::new_bookmark() {
  BookmarkPropDialog dialog(this, true, QStringLiteral("New Bookmark"), QString());
  if (dialog.exec() != QDialog::Accepted) return;
  rc::BOOKMARKENTRY mark;
  mark.strTitle = dialog.name().toStdString();
  mark.strURL = dialog.location().toStdString();
  mark.nID = rc::RegisteredMessageId(mark.strURL);
  mark.wKind = 4;
  const size_t at = list_.InsertEntryAfter(selected_entry(), mark);
  fill();
  select_entry(at);
}

void BookmarkOrganizer::edit_properties() {
  const size_t at = selected_entry();
  if (at == rc::CBookmarkList::npos) return;
  rc::BOOKMARKENTRY& e = list_.at(at);
  BookmarkPropDialog dialog(this, !e.is_folder(), QString::fromStdString(e.strTitle), QString::fromStdString(e.strURL));
  if (dialog.exec() != QDialog::Accepted) return;
  e.strTitle = dialog.name().toStdString();
  if (!e.is_folder()) e.strURL = dialog.location().toStdString();
  fill();
  select_entry(at);
}

void BookmarkOrganizer::delete_selected() {
  const size_t at = selected_entry();
  if (at == rc::CBookmarkList::npos) return;  // the root stays
  list_.RemoveSubtree(at);
  fill();
}

void BookmarkOrganizer::copy_selected(bool cut) {
  const size_t at = selected_entry();
  if (at == rc::CBookmarkList::npos) return;
  auto* data = new QMimeData;
  data->setData(kBookmarkMime, QByteArray::fromStdString(list_.SubtreeText(at)));
  QApplication::clipboard()->setMimeData(data);
  if (cut) delete_selected();
}

bool BookmarkOrganizer::move_item(QTreeWidgetItem* item, QTreeWidgetItem* target) {
  const size_t from = entry_of(item);
  if (from == rc::CBookmarkList::npos || !list_.MoveSubtree(from, entry_of(target))) {
    QApplication::beep();
    return false;
  }
  fill();
  return true;
}

void BookmarkOrganizer::open_file(const std::string& path) {
  std::string error;
  if (!list_.Load(path.c_str(), &error))
    QMessageBox::warning(this, QStringLiteral("Tessary"), QString::fromUtf8(rc::rescenter_string(rc::IDS_BAD_BOOKMARKS)));
  setWindowTitle(QString::fromStdString(list_.m_root.strTitle));
  fill();
}

void BookmarkOrganizer::save_as(const std::string& path) {
  std::string error;
  if (!list_.Save(path.c_str(), &error))
    QMessageBox::warning(this, QStringLiteral("Tessary"), QString::fromStdString(error));
}

void BookmarkOrganizer::paste() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasFormat(kBookmarkMime)) return;
  std::string error;
  const size_t at = list_.PasteText(selected_entry(), data->data(kBookmarkMime).toStdString(), &error);
  if (at == rc::CBookmarkList::npos) {
    if (!error.empty())
      QMessageBox::warning(this, QStringLiteral("Tessary"), QString::fromUtf8(rc::rescenter_string(rc::IDS_BAD_BOOKMARKS)));
    return;
  }
  fill();
  select_entry(at);
}

}  // namespace desk
