// Page division: vertical page boundaries (standard or smart), the page list and the page
// look-ups. Every division ends: a page height of 0 or less counts as one unit, and page-break
// positions that do not lie below the last boundary are passed over; the page list is bounded.
#include <algorithm>
#include <set>

#include "sheetcore/document.h"
#include "sheetcore/page_bound.h"
#include "sheetcore/region_kinds.h"

namespace {

// The page height a division steps by: at least 1, so that every loop advances.
int page_height(tsPageModel* model) {
  const int h = model != nullptr ? model->printable_height() : 1000;
  return h > 0 ? h : 1;
}

int page_width(tsPageModel* model) {
  const int w = model != nullptr ? model->printable_width() : 1000;
  return w > 0 ? w : 1;
}

}  // namespace

void docDocument::initialize_page_break_array() {
  page_breaks_.clear();
  page_break_set_.clear();
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (r->castToPBreak() != nullptr) {
      const int y = r->getBox().alignPtY();
      page_breaks_.push_back(y);
      page_break_set_.insert(y);
    }
  std::sort(page_breaks_.begin(), page_breaks_.end());
}

void docDocument::initialize_interval_array() {
  std::vector<std::pair<int, int>> spans;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->castToPBreak() != nullptr) continue;
    std::vector<std::pair<int, int>> own = r->page_spans();
    if (own.empty()) {
      const shpBox b = r->getBox();
      own.emplace_back(b.top(), b.bottom());
    }
    spans.insert(spans.end(), own.begin(), own.end());
  }
  std::sort(spans.begin(), spans.end());
  intervals_.clear();
  for (const auto& s : spans) {
    if (!intervals_.empty() && s.first < intervals_.back().second)
      intervals_.back() = {std::min(intervals_.back().first, s.first),
                           std::max(intervals_.back().second, s.second)};
    else
      intervals_.push_back(s);
  }
}

void docDocument::initialize_vert_boundary_array(bool smart) {
  vert_bounds_.assign(1, 0);
  initialize_page_break_array();
  const int h = page_height(page_model_.get());
  if (!smart) {
    long a = 0;
    for (int b : page_breaks_) {
      while (a < b) {
        a = std::min<long>(a + h, b);
        vert_bounds_.push_back(static_cast<int>(a));
      }
    }
    return;
  }
  initialize_interval_array();
  size_t p = 0;
  size_t q = 0;
  long b = 0;
  while (p < page_breaks_.size() || q < intervals_.size()) {
    // Breaks at or above the last boundary end no page.
    while (p < page_breaks_.size() && page_breaks_[p] <= b) ++p;
    if (p >= page_breaks_.size() && q >= intervals_.size()) break;
    b += h;
    long value = b;
    if (p < page_breaks_.size() && page_breaks_[p] <= b && b - page_breaks_[p] < h) {
      value = page_breaks_[p++];
    } else {
      while (q < intervals_.size() && intervals_[q].second < b) ++q;
      if (q < intervals_.size()) {
        const long d = intervals_[q].first;
        // The page may end before the interval only when it gets shorter, by less than half.
        if (d <= b && 2 * (b - d) < h && d > vert_bounds_.back()) value = d;
      }
    }
    vert_bounds_.push_back(static_cast<int>(value));
    b = value;
  }
}

int docDocument::find_v_index(long y) const {
  const int h = page_height(page_model_.get());
  const auto above = std::upper_bound(vert_bounds_.begin(), vert_bounds_.end(), y);
  int index = static_cast<int>(above - vert_bounds_.begin()) - 1;
  const long last = vert_bounds_.back();
  if (y > last) index += static_cast<int>((y - last) / h);
  return index;
}

long docDocument::find_v_dist(int row) const {
  const int h = page_height(page_model_.get());
  const int n = static_cast<int>(vert_bounds_.size());
  if (row >= 0 && row < n) return vert_bounds_[row];
  return vert_bounds_.back() + static_cast<long>(h) * (row - n + 1);
}

int docDocument::find_h_index(long x) const {
  return static_cast<int>(x / page_width(page_model_.get()));
}

long docDocument::find_h_dist(int column) const {
  return static_cast<long>(column) * page_width(page_model_.get());
}

void docDocument::divide_into_pages(int printing_only) {
  // Pages in (column, row) order, never more than the bound whatever the boxes say.
  std::set<std::pair<int, int>> pages;
  const auto add = [&](int column, int row) {
    if (pages.size() >= kMaxPages && pages.count({column, row}) == 0) return false;
    pages.emplace(column, row);
    return true;
  };
  if (page_model_) page_model_->recompute_layout();
  int lowest = -1;
  bool full = false;
  for (docRegion* r = first_region(); r != nullptr && !full; r = next_region(r)) {
    if (r->castToPBreak() != nullptr) continue;
    if (printing_only != 0 && !r->print_selected()) continue;
    const shpBox b = r->getBox();
    const int c0 = find_h_index(b.left());
    const int c1 = r->LockedToLeftMargin() ? c0 : find_h_index(b.right());
    const int r0 = find_v_index(b.top());
    const int r1 = find_v_index(b.bottom());
    lowest = std::max(lowest, r1);
    for (int c = c0; c <= c1 && !full; ++c)
      for (int row = r0; row <= r1 && !full; ++row) full = !add(c, row);
  }
  for (int row = 0; row <= lowest && add(0, row); ++row) {
  }
  pages_.assign(pages.begin(), pages.end());
  if (page_model_ && page_model_->first_column_only())
    std::erase_if(pages_, [](const std::pair<int, int>& pg) { return pg.first > 0; });
  if (pages_.empty()) pages_.emplace_back(0, 0);
}

bool pages_cut_short(const docDocument& doc) { return doc.page_list().size() >= kMaxPages; }

void docDocument::get_number_of_pages(int& across, int& down) {
  divide_into_pages(0);
  across = 1;
  int lowest = 0;
  for (const auto& pg : pages_) lowest = std::max(lowest, pg.second);
  down = lowest + 1;
}

int docDocument::get_page_number_of(long y) const { return find_v_index(y) + 1; }

int docDocument::get_printed_page_number_of(long x, long y) {
  const std::pair<int, int> at{find_h_index(x), find_v_index(y)};
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i] == at) return static_cast<int>(i) + 1;
  return 0;
}
