#include "sheetcore/clipboard.h"

#include <utility>

bool Clipboard::open() {
  if (open_) return false;
  open_ = true;
  return true;
}

bool Clipboard::close() {
  if (!open_) return false;
  open_ = false;
  return true;
}

bool Clipboard::set(const std::string& format, std::vector<uint8_t> data) {
  if (!open_) return false;
  data_[format] = std::move(data);
  return true;
}

const std::vector<uint8_t>* Clipboard::get(const std::string& format) const {
  const auto it = data_.find(format);
  return it == data_.end() ? nullptr : &it->second;
}

bool Clipboard::empty_clipboard() {
  if (!open_) return false;
  data_.clear();
  return true;
}

void Clipboard::reset() {
  data_.clear();
  open_ = false;
}
