// Changed e-book pages kept in memory under their address, newest first, until they are saved
// or given up; at most ten when the document trims before each store.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace rc {

struct CBrowseEntry {
  std::string address;  // the key, compared with case
  std::vector<uint8_t> content;
  std::string content_path;  // the file the content was made from
  std::string title;
  std::string page_name;
};

class CBrowseEntryList {
 public:
  static constexpr int kTrimTo = 9;
  // Replaces any entry of the address and puts the new one first; `content` is taken.
  bool Store(const std::string& address, const std::string& title, const std::string& page_name,
             std::vector<uint8_t>&& content, const std::string& content_path);
  const CBrowseEntry* FindEntry(const std::string& address) const;
  // The cached bytes of the address, or null.
  const std::vector<uint8_t>* GetContent(const std::string& address) const;
  void Remove(const std::string& address);
  void RemoveNewest();
  void RemoveAll() { entries_.clear(); }
  const CBrowseEntry* Newest() const { return entries_.empty() ? nullptr : &entries_.front(); }
  // True when the user refused to drop the oldest pages (`ask` answers whether they may go;
  // null: they go without asking).
  bool Trim(const std::string& address, const std::function<bool()>& ask);
  int GetCount() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  const std::list<CBrowseEntry>& entries() const { return entries_; }

 private:
  std::list<CBrowseEntry> entries_;
};

}  // namespace rc
