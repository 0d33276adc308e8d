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
  const bool written = written_;
  written_ = false;
  if (written && on_written_) on_written_();
  return true;
}

bool Clipboard::set(const std::string& format, std::vector<uint8_t> data) {
  if (!open_) return false;
  data_[format] = std::move(data);
  written_ = true;
  return true;
}

const std::vector<uint8_t>* Clipboard::get(const std::string& format) const {
  const auto it = data_.find(format);
  return it == data_.end() ? nullptr : &it->second;
}

bool Clipboard::empty_clipboard() {
  if (!open_) return false;
  data_.clear();
  written_ = true;
  return true;
}

std::vector<std::string> Clipboard::formats() const {
  std::vector<std::string> names;
  names.reserve(data_.size());
  for (const auto& entry : data_) names.push_back(entry.first);
  return names;
}

void Clipboard::reset() {
  data_.clear();
  open_ = false;
  written_ = false;
}
