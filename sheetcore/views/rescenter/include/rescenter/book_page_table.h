// The pages of an open e-book in book order, a pool of their page and file names (compared
// without regard to case) and a current position; answers next, previous, n-th page, the file
// and title of a page name and the book's contents, index and start pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rc {

class CNamePool {
 public:
  static constexpr int kSlots = 4093;  // ids 1 .. 4092; 0 means no name
  // The name's id, stored when new; 0 for a null name or a full pool.
  int Add(const char* name);
  int Find(const char* name) const;
  // Null for 0 or an empty slot.
  const char* GetName(int id) const;
  void Clear();
  static unsigned Hash(const char* name);

 private:
  std::vector<std::unique_ptr<std::string>> slots_;
};

struct BOOKPAGEENTRY {
  char title[64] = {};
  int page_name_id = 0;
  int file_name_id = 0;
  int skip = 0;
  int autosave = 0;
};

class CBookPageTable {
 public:
  // False when the pool has no room for the names (nothing added then).
  bool AddPage(const char* page_name, const char* file_name, bool skip, bool autosave, const char* title);
  bool FindPage(const char* name);
  std::string GetTitle(const char* name) const;
  // The file of the page found for the name; null when none.
  const char* GetFileName(const char* name) const;
  const char* GetCurrentPageName() const;
  bool IsCurrentSkipped() const;
  bool IsCurrentAutosave() const;
  bool Next();
  bool Prev();
  bool GoToIndex(int n);
  const char* GetPageNameAt(int n) const;
  const BOOKPAGEENTRY* GetEntryAt(int n) const;
  bool ContainsName(const char* name) const;
  std::string GetTocName() const;
  std::string GetIndexName() const;
  std::string GetStartPageName() const;
  void Clear();
  int GetCount() const { return static_cast<int>(pages_.size()); }
  int GetCurrentIndex() const { return current_; }
  bool IsCurrentFirst() const { return current_ <= 0; }
  bool IsCurrentLast() const { return current_ < 0 || current_ + 1 >= GetCount(); }

 private:
  // The index of the page found for the name without moving; -1 for none.
  int find_index(const char* name) const;
  std::string first_present(std::initializer_list<const char*> names) const;

  CNamePool pool_;
  std::vector<BOOKPAGEENTRY> pages_;
  int current_ = -1;
};

}  // namespace rc
