// The document's data-file table: worksheet variable names bound to data files. Index 0 is
// never used; at most 29 bindings; freed entries are reused first.
#pragma once

#include <cstdio>

class docFileTable {
 public:
  static constexpr int kEntries = 30;
  static constexpr int kBlock = 1024;  // bytes of a name block, the final zero included

  docFileTable() { reset(); }
  ~docFileTable() { clear(); }
  docFileTable(const docFileTable&) = delete;
  docFileTable& operator=(const docFileTable&) = delete;

  void reset();
  int find(const char* name) const;
  // The new entry's index; 0 when the table is full or a text does not fit its block.
  int add(const char* name, const char* file);
  // Shows "FileMany" when full, "FileNameTooLong" when a text does not fit; false then.
  bool associate(const char* name, const char* file);
  void disassociate(const char* name);
  const char* get_filename(const char* name) const;
  const char* first_name();
  const char* next_name();
  int close_all();
  void clear();
  int count() const { return count_; }
  // For whoever opens data files through the table.
  void set_stream(int index, FILE* stream);

 private:
  struct Entry {
    char* name;
    char* file;
    int spare1;
    int spare2;
    FILE* stream;
  };
  void free_entry(Entry& e);

  Entry entries_[kEntries];
  int count_ = 1;
  int open_streams_ = 0;
  int cursor_ = 1;
};
