#include "rescenter/book_page_table.h"

#include <cstring>
#include <strings.h>

namespace rc {

namespace {
int lower_byte(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  return static_cast<signed char>(c);
}
}  // namespace

unsigned CNamePool::Hash(const char* name) {
  unsigned h = 0;
  for (const char* p = name; *p != '\0'; ++p) h = 2u * h + static_cast<unsigned>(lower_byte(*p));
  return h;
}

int CNamePool::Find(const char* name) const {
  if (name == nullptr || slots_.empty()) return 0;
  int slot = static_cast<int>(Hash(name) % kSlots);
  if (slot == 0) slot = 1;
  for (int probes = 0; probes < kSlots - 1; ++probes) {
    const auto& held = slots_[static_cast<size_t>(slot)];
    if (!held) return 0;
    if (strcasecmp(held->c_str(), name) == 0) return slot;
    slot = slot == 1 ? kSlots - 1 : slot - 1;
  }
  return 0;
}

int CNamePool::Add(const char* name) {
  if (name == nullptr) return 0;
  if (slots_.empty()) slots_.resize(kSlots);
  int slot = static_cast<int>(Hash(name) % kSlots);
  if (slot == 0) slot = 1;
  for (int probes = 0; probes < kSlots - 1; ++probes) {
    auto& held = slots_[static_cast<size_t>(slot)];
    if (!held) {
      held = std::make_unique<std::string>(name);
      return slot;
    }
    if (strcasecmp(held->c_str(), name) == 0) return slot;
    slot = slot == 1 ? kSlots - 1 : slot - 1;
  }
  return 0;  // full
}

const char* CNamePool::GetName(int id) const {
  if (id <= 0 || id >= kSlots || slots_.empty() || !slots_[static_cast<size_t>(id)]) return nullptr;
  return slots_[static_cast<size_t>(id)]->c_str();
}

void CNamePool::Clear() {
  for (auto& s : slots_) s.reset();
}

bool CBookPageTable::AddPage(const char* page_name, const char* file_name, bool skip, bool autosave,
                             const char* title) {
  BOOKPAGEENTRY entry;
  entry.page_name_id = pool_.Add(page_name);
  entry.file_name_id = pool_.Add(file_name);
  if ((page_name != nullptr && entry.page_name_id == 0) || (file_name != nullptr && entry.file_name_id == 0))
    return false;
  if (page_name == nullptr) entry.page_name_id = entry.file_name_id;
  if (title != nullptr) std::strncpy(entry.title, title, sizeof entry.title - 1);
  entry.skip = skip ? 1 : 0;
  entry.autosave = autosave ? 1 : 0;
  pages_.push_back(entry);
  current_ = GetCount() - 1;
  return true;
}

int CBookPageTable::find_index(const char* name) const {
  const int id = pool_.Find(name);
  if (id == 0 || pages_.empty()) return -1;
  const int from = current_ < 0 ? 0 : current_;
  for (int i = from; i < GetCount(); ++i)
    if (pages_[static_cast<size_t>(i)].page_name_id == id) return i;
  for (int i = from - 1; i >= 0; --i)
    if (pages_[static_cast<size_t>(i)].page_name_id == id) return i;
  for (int i = 0; i < GetCount(); ++i)
    if (pages_[static_cast<size_t>(i)].file_name_id == id) return i;
  return -1;
}

bool CBookPageTable::FindPage(const char* name) {
  if (pool_.Find(name) == 0) return false;
  const int i = find_index(name);
  if (i < 0) {
    if (!pages_.empty()) current_ = 0;
    return false;
  }
  current_ = i;
  return true;
}

std::string CBookPageTable::GetTitle(const char* name) const {
  const int i = find_index(name);
  return i < 0 ? std::string() : std::string(pages_[static_cast<size_t>(i)].title);
}

const char* CBookPageTable::GetFileName(const char* name) const {
  const int i = find_index(name);
  if (i < 0) return nullptr;
  const BOOKPAGEENTRY& e = pages_[static_cast<size_t>(i)];
  return e.file_name_id != 0 ? pool_.GetName(e.file_name_id) : name;
}

const char* CBookPageTable::GetCurrentPageName() const {
  if (current_ < 0) return nullptr;
  return pool_.GetName(pages_[static_cast<size_t>(current_)].page_name_id);
}

bool CBookPageTable::IsCurrentSkipped() const {
  return current_ < 0 || pages_[static_cast<size_t>(current_)].skip != 0;
}

bool CBookPageTable::IsCurrentAutosave() const {
  return current_ >= 0 && pages_[static_cast<size_t>(current_)].autosave != 0;
}

bool CBookPageTable::Next() {
  if (current_ < 0 || current_ + 1 >= GetCount()) return false;
  ++current_;
  return true;
}

bool CBookPageTable::Prev() {
  if (current_ <= 0) return false;
  --current_;
  return true;
}

bool CBookPageTable::GoToIndex(int n) {
  if (pages_.empty() || n < 0) return false;
  current_ = 0;
  for (int i = 0; i < n; ++i)
    if (!Next()) return false;
  return true;
}

const char* CBookPageTable::GetPageNameAt(int n) const {
  if (n < 0 || n >= GetCount()) return nullptr;
  return pool_.GetName(pages_[static_cast<size_t>(n)].page_name_id);
}

const BOOKPAGEENTRY* CBookPageTable::GetEntryAt(int n) const {
  if (n < 0 || n >= GetCount()) return nullptr;
  return &pages_[static_cast<size_t>(n)];
}

bool CBookPageTable::ContainsName(const char* name) const { return pool_.Find(name) != 0; }

std::string CBookPageTable::first_present(std::initializer_list<const char*> names) const {
  for (const char* n : names)
    if (ContainsName(n)) return n;
  return {};
}

std::string CBookPageTable::GetTocName() const { return first_present({"TOC", "TOC.TSD"}); }

std::string CBookPageTable::GetIndexName() const {
  return first_present({"INDX", "IDX", "INDEX", "INDX.TSD", "IDX.TSD", "INDEX.TSD"});
}

std::string CBookPageTable::GetStartPageName() const {
  std::string name = first_present({"SPLASH", "SPLASH.TSD"});
  return name.empty() ? GetTocName() : name;
}

void CBookPageTable::Clear() {
  pages_.clear();
  pool_.Clear();
  current_ = -1;
}

}  // namespace rc
