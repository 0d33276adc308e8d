#include "desktop/toolbar_layout.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace desk {

namespace {

bool holds(std::span<const int> list, int command) { return std::find(list.begin(), list.end(), command) != list.end(); }

constexpr int kFixedZooms[] = {200, 150, 125, 100, 75, 50, 25};
// A saved layout longer than this is no layout of ours.
constexpr std::size_t kLongestSavedLayout = 4096;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
constexpr std::size_t kOtherZoom = std::size(kFixedZooms);

}  // namespace

ToolbarLayout::ToolbarLayout(std::span<const int> available, std::vector<int> current)
    : available_(available.begin(), available.end()),
      start_(sanitize(available, current)),
      current_(start_) {}

std::vector<int> ToolbarLayout::addable() const {
  std::vector<int> out{0};
  for (int command : available_)
    if (command != 0 && !holds(current_, command)) out.push_back(command);
  return out;
}

bool ToolbarLayout::insert(int command, std::size_t at) {
  if (!holds(available_, command) && command != 0) return false;
  if (command != 0 && holds(current_, command)) return false;
  current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(std::min(at, current_.size())), command);
  return true;
}

bool ToolbarLayout::remove(std::size_t at) {
  if (at >= current_.size()) return false;
  current_.erase(current_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

bool ToolbarLayout::move(std::size_t from, std::size_t to) {
  if (from >= current_.size() || to >= current_.size()) return false;
  const int command = current_[from];
  current_.erase(current_.begin() + static_cast<std::ptrdiff_t>(from));
  current_.insert(current_.begin() + static_cast<std::ptrdiff_t>(to), command);
  return true;
}

std::vector<int> ToolbarLayout::sanitize(std::span<const int> available, std::span<const int> saved) {
  const auto buttons = static_cast<std::size_t>(std::count_if(available.begin(), available.end(), [](int c) { return c != 0; }));
  std::size_t separators = 0;
  std::vector<int> out;
  for (int command : saved) {
    if (command == 0) {
      if (!holds(available, 0) || separators == buttons + 1) continue;
      ++separators;
    } else if (!holds(available, command) || holds(out, command)) {
      continue;
    }
    out.push_back(command);
  }
  return out;
}

std::optional<std::vector<int>> ToolbarLayout::parse(std::string_view text) {
  if (text.size() > kLongestSavedLayout) return std::nullopt;
  std::vector<int> out;
  while (!trimmed(text).empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view part = trimmed(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (part.empty()) continue;
    int command = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), command);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    out.push_back(command);
  }
  return out;
}

ZoomList::ZoomList() : entries_(std::begin(kFixedZooms), std::end(kFixedZooms)) {}

int ZoomList::select(int percent) {
  if (percent <= 0) return -1;
  for (std::size_t i = 0; i < kOtherZoom; ++i)
    if (entries_[i] == percent) return static_cast<int>(i);
  if (entries_.size() == kOtherZoom) {
    entries_.push_back(percent);
  } else {
    entries_[kOtherZoom] = percent;
  }
  return static_cast<int>(kOtherZoom);
}

int ZoomList::percent_at(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return 100;
  return entries_[static_cast<std::size_t>(index)];
}

}  // namespace desk
