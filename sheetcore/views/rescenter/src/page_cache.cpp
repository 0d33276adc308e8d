#include "rescenter/page_cache.h"

namespace rc {

bool CBrowseEntryList::Store(const std::string& address, const std::string& title, const std::string& page_name,
                             std::vector<uint8_t>&& content, const std::string& content_path) {
  Remove(address);
  CBrowseEntry entry;
  entry.address = address;
  entry.title = title;
  entry.page_name = page_name;
  entry.content = std::move(content);
  content.clear();
  entry.content_path = content_path;
  entries_.push_front(std::move(entry));
  return true;
}

const CBrowseEntry* CBrowseEntryList::FindEntry(const std::string& address) const {
  for (const CBrowseEntry& e : entries_)
    if (e.address == address) return &e;
  return nullptr;
}

const std::vector<uint8_t>* CBrowseEntryList::GetContent(const std::string& address) const {
  const CBrowseEntry* e = FindEntry(address);
  return e == nullptr ? nullptr : &e->content;
}

void CBrowseEntryList::Remove(const std::string& address) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->address == address) {
      entries_.erase(it);
      return;
    }
}

void CBrowseEntryList::RemoveNewest() {
  if (!entries_.empty()) entries_.pop_front();
}

bool CBrowseEntryList::Trim(const std::string& address, const std::function<bool()>& ask) {
  int n = GetCount();
  if (!address.empty() && FindEntry(address) != nullptr) --n;
  if (n <= kTrimTo) return false;
  if (ask && !ask()) return true;
  while (GetCount() > kTrimTo) entries_.pop_back();
  return false;
}

}  // namespace rc
