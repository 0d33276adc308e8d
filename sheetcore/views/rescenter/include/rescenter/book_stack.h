// The history of the resource centre: entries of visited pages (file, book, name, title,
// scroll position, kind) on a stack whose top is the entry pushed last.
#pragma once

#include <deque>
#include <string>

namespace rc {

struct ScrollPosition {
  int x = 0;
  int y = 0;
};

struct CBookStackEntry {
  std::string file;
  std::string book;  // content folder and title of the book the page belonged to
  std::string name;  // page-table name; empty for a page outside the table
  std::string title;
  ScrollPosition scroll;
  int kind = 5;
};

class CBookStack {
 public:
  void Push(CBookStackEntry entry);
  bool Pop();
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  // Null when empty.
  const CBookStackEntry* Top() const { return entries_.empty() ? nullptr : &entries_.back(); }
  int TopKind() const { return entries_.empty() ? 5 : entries_.back().kind; }
  // From the top (0) down.
  const CBookStackEntry* At(int from_top) const;

 private:
  std::deque<CBookStackEntry> entries_;
};

}  // namespace rc
