#include "sheetcore/file_table.h"

#include <cstring>

#include "records/block_pool.h"
#include "sheetcore/message_boxes.h"

void docFileTable::reset() {
  count_ = 1;
  cursor_ = 1;
  open_streams_ = 0;
  std::memset(entries_, 0, sizeof entries_);
}

int docFileTable::find(const char* name) const {
  for (int i = 1; i < count_; ++i)
    if (entries_[i].name != nullptr && std::strcmp(entries_[i].name, name) == 0) return i;
  return 0;
}

int docFileTable::add(const char* name, const char* file) {
  if (std::strlen(name) >= kBlock || std::strlen(file) >= kBlock) return 0;
  int index = 0;
  for (int i = 1; i < count_ && index == 0; ++i)
    if (entries_[i].name == nullptr) index = i;
  if (index == 0) {
    if (count_ >= kEntries) return 0;
    index = count_++;
  }
  Entry& e = entries_[index];
  e.name = static_cast<char*>(pool_alloc_zeroed(kBlock));
  e.file = static_cast<char*>(pool_alloc_zeroed(kBlock));
  if (e.name == nullptr || e.file == nullptr) {
    free_entry(e);
    return 0;
  }
  std::strcpy(e.name, name);
  std::strcpy(e.file, file);
  e.spare1 = e.spare2 = 0;
  e.stream = nullptr;
  return index;
}

bool docFileTable::associate(const char* name, const char* file) {
  if (std::strlen(name) >= kBlock || std::strlen(file) >= kBlock) {
    show_error_message_fmt(nullptr, "FileNameTooLong", kBlock - 1);
    return false;
  }
  if (const int i = find(name); i != 0) {
    std::strcpy(entries_[i].file, file);
    return true;
  }
  if (add(name, file) == 0) {
    show_error_message_fmt(nullptr, "FileMany");
    return false;
  }
  return true;
}

void docFileTable::free_entry(Entry& e) {
  if (e.stream != nullptr) {
    std::fclose(e.stream);
    e.stream = nullptr;
  }
  if (e.name != nullptr) pool_free(e.name, kBlock);
  if (e.file != nullptr) pool_free(e.file, kBlock);
  e.name = e.file = nullptr;
}

void docFileTable::disassociate(const char* name) {
  if (const int i = find(name); i != 0) free_entry(entries_[i]);
}

const char* docFileTable::get_filename(const char* name) const {
  const int i = find(name);
  return i != 0 ? entries_[i].file : nullptr;
}

const char* docFileTable::first_name() {
  cursor_ = 1;
  if (count_ < 2) return nullptr;
  if (entries_[1].name != nullptr) return entries_[1].name;
  return next_name();
}

const char* docFileTable::next_name() {
  for (++cursor_; cursor_ < count_; ++cursor_)
    if (entries_[cursor_].name != nullptr) return entries_[cursor_].name;
  return nullptr;
}

void docFileTable::set_stream(int index, FILE* stream) {
  if (index <= 0 || index >= count_) return;
  entries_[index].stream = stream;
  if (stream != nullptr) ++open_streams_;
}

int docFileTable::close_all() {
  if (open_streams_ <= 0) return 0;
  open_streams_ = 0;
  int result = 0;
  for (int i = 1; i < count_; ++i)
    if (entries_[i].stream != nullptr) {
      result |= std::fclose(entries_[i].stream);
      entries_[i].stream = nullptr;
    }
  return result;
}

void docFileTable::clear() {
  close_all();
  for (int i = 1; i < count_; ++i) free_entry(entries_[i]);
  count_ = 1;
}
