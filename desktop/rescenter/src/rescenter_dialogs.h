// The resource centre's dialogs over their models: the handbook search, the visited pages and
// the bookmark organiser.
#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace rc {
class CBookmarkList;
class CResourceCenterDoc;
class HandbookSearch;
}  // namespace rc

namespace desk {

class SearchDialog final : public QDialog {
 public:
  SearchDialog(rc::CResourceCenterDoc& doc, QWidget* parent);
  ~SearchDialog() override;
  void update_buttons();
  QLineEdit* word_box() const { return word_; }
  QListWidget* words() const { return words_; }
  QListWidget* pages() const { return pages_; }
  void show_pages();
  void go_to_page();

 private:
  rc::CResourceCenterDoc& doc_;
  std::unique_ptr<rc::HandbookSearch> search_;
  QLineEdit* word_;
  QListWidget* words_;
  QListWidget* pages_;
  QLabel* status_;
  QPushButton *show_, *go_, *next_, *prev_;
  bool typing_ = false;
};

class HistoryDialog final : public QDialog {
 public:
  HistoryDialog(rc::CResourceCenterDoc& doc, QWidget* parent);
  QListWidget* list() const { return list_; }
  void open_chosen();

 private:
  rc::CResourceCenterDoc& doc_;
  QListWidget* list_;
  QPushButton* ok_;
};

// The name and, for a bookmark, the location of a bookmark entry.
class BookmarkPropDialog final : public QDialog {
 public:
  BookmarkPropDialog(QWidget* parent, bool is_link, const QString& name, const QString& location);
  QString name() const;
  QString location() const;

 private:
  QLineEdit* name_;
  QLineEdit* location_;
};

class BookmarkOrganizer final : public QDialog {
 public:
  BookmarkOrganizer(rc::CBookmarkList& list, QWidget* parent);
  QTreeWidget* tree() const { return tree_; }
  void fill();
  void new_folder();
  void new_bookmark();
  void edit_properties();
  void delete_selected();
  void copy_selected(bool cut);
  void paste();
  // Selects the item of a list position (npos: the root).
  void select_entry(size_t at);
  // Moves the entry of `item` with its subtree onto `target` (into a folder or the root, after
  // a bookmark); false (a beep) when the target lies inside it.
  bool move_item(QTreeWidgetItem* item, QTreeWidgetItem* target);
  // Another bookmark file: read it (it becomes the list's file), or save the list under a name.
  void open_file(const std::string& path);
  void save_as(const std::string& path);

 private:
  size_t entry_of(const QTreeWidgetItem* item) const;
  size_t selected_entry() const;
  friend class BookmarkTree;
  rc::CBookmarkList& list_;
  QTreeWidget* tree_;
};

}  // namespace desk
