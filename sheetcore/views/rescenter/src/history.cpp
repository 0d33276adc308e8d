// Back and Forward over the visited pages (re-opening their book when it differs), and the
// page-table commands Previous, Next, Contents, Index and Go to page n.
#include "rescenter/resource_center_doc.h"

namespace rc {

namespace {
class DirectionScope {
 public:
  DirectionScope(int& direction, int value) : direction_(direction) { direction_ = value; }
  ~DirectionScope() { direction_ = 0; }
  DirectionScope(const DirectionScope&) = delete;
  DirectionScope& operator=(const DirectionScope&) = delete;

 private:
  int& direction_;
};

// The book file of a content folder: the folder without its separator, then ".hbk".
std::string book_file_of_folder(const std::string& book) {
  std::string folder = GetLocationFile(book);
  if (!folder.empty()) folder.pop_back();
  return folder + ".hbk";
}
}  // namespace

void CResourceCenterDoc::PushCurrentLocation(bool to_back) {
  if (page_location_.empty()) return;
  CBookStackEntry entry;
  entry.file = GetPageFile();
  const bool previous_book = !prev_book_folder_.empty();
  entry.book = previous_book ? prev_book_folder_ : book_folder_;
  entry.name = page_name_;
  entry.title = GetLocationTitle(page_location_);
  if (page_kind_ == kWorksheetPage) host_->get_scroll_position(entry.scroll.x, entry.scroll.y);
  entry.kind = page_kind_;
  (to_back ? back_ : forward_).Push(std::move(entry));
  if (previous_book) prev_book_folder_.clear();
}

void CResourceCenterDoc::RecordVisit(const std::string& name) {
  if (page_location_.empty()) return;
  CBookStackEntry entry;
  entry.file = GetPageFile();
  entry.book = book_folder_;
  entry.name = name;
  entry.title = GetLocationTitle(page_location_);
  entry.kind = page_kind_ == kWorksheetPage || page_kind_ == kWebPage ? page_kind_ : kWebPage;
  visited_.Push(std::move(entry));
}

bool CResourceCenterDoc::CanGoBack() const { return !IsBusy(3) && !back_.IsEmpty(); }
bool CResourceCenterDoc::CanGoForward() const { return !IsBusy(3) && !forward_.IsEmpty(); }

int CResourceCenterDoc::GoBack() { return step_history(true); }
int CResourceCenterDoc::GoForward() { return step_history(false); }

int CResourceCenterDoc::step_history(bool back) {
  if (direction_ != 0 || IsBusy(3)) return kFailed;
  DirectionScope direction(direction_, back ? -1 : 1);
  CBookStack& from = back ? back_ : forward_;
  CBookStack& to = back ? forward_ : back_;
  if (from.IsEmpty()) return kFailed;
  const CBookStackEntry entry = *from.Top();
  if (!entry.book.empty() && !iequal(entry.book, book_folder_)) {
    if (QueryLeaveAnnotations(false) == 0 || !LoadBook(book_file_of_folder(entry.book), false)) return kFailed;
  }
  PushCurrentLocation(!back);
  std::string target = entry.file;
  if (!entry.title.empty()) SetLocationTitle(target, entry.title);
  if (entry.kind == kFailed || entry.file.empty()) {
    to.Pop();
    return kFailed;
  }
  if (entry.kind == kWorksheetPage) {
    if (page_kind_ == kWorksheetPage && page_doc_ && page_doc_->GetPathName() == entry.file && !IsPageModified()) {
      page_location_ = target;
    } else if (!ShowWorksheetPage(target, entry.scroll, false)) {
      to.Pop();
      return kFailed;
    }
    page_kind_ = kWorksheetPage;
    host_->show_page_view();
    page_name_.clear();
    if (!entry.name.empty() && page_table_.FindPage(entry.name.c_str())) {
      const char* current = page_table_.GetCurrentPageName();
      page_name_ = current != nullptr ? current : entry.name;
    }
    from.Pop();
    UpdateTitle();
    return kWorksheetPage;
  }
  if ((page_kind_ == kWorksheetPage && !leave_worksheet_for_html()) || !host_->show_html(entry.file)) {
    to.Pop();
    return kFailed;
  }
  from.Pop();
  page_location_ = target;
  page_kind_ = entry.kind;
  page_name_ = entry.name;
  if (!page_name_.empty()) page_table_.FindPage(page_name_.c_str());
  UpdateTitle();
  return entry.kind;
}

namespace {
// Moves the table one page with `step`, passing over pages marked skip; false (the position as
// it was) when no unmarked page lies that way.
template <typename Step>
bool step_over_skipped(CBookPageTable& table, Step step) {
  const int was = table.GetCurrentIndex();
  if (!step()) return false;
  while (table.IsCurrentSkipped()) {
    if (!step()) {
      table.GoToIndex(was);
      return false;
    }
  }
  return true;
}
}  // namespace

int CResourceCenterDoc::GoToAdjacentPage(bool forward) {
  const int was = page_table_.GetCurrentIndex();
  if (!step_over_skipped(page_table_, [this, forward] { return forward ? page_table_.Next() : page_table_.Prev(); }))
    return kFailed;
  const char* name = page_table_.GetCurrentPageName();
  const std::string location = name != nullptr ? ResolvePageLocation(name) : std::string();
  const int kind = location.empty() ? kFailed : NavigateTo(location, kFindKind, {}, name);
  if (kind == kFailed) page_table_.GoToIndex(was);
  return kind;
}

int CResourceCenterDoc::GoToContents() {
  const std::string name = page_table_.GetTocName();
  return name.empty() ? kFailed : OpenPage(name, kFindKind);
}

int CResourceCenterDoc::GoToIndex() {
  const std::string name = page_table_.GetIndexName();
  return name.empty() ? kFailed : OpenPage(name, kFindKind);
}

int CResourceCenterDoc::GoToPageNumber(int n, int region) {
  const char* name = page_table_.GetPageNameAt(n);
  if (name == nullptr) return kFailed;
  const std::string page_name = name;
  const std::string location = ResolvePageLocation(page_name);
  if (location.empty()) return kFailed;
  const int kind = NavigateTo(location, kFindKind, {}, {});
  if (kind == kFailed) return kFailed;
  if (!page_table_.GoToIndex(n)) return kFailed;
  page_name_ = page_name;
  if (region != 0) MoveToBookRegion(region);
  UpdateTitle();
  return kind;
}

void CResourceCenterDoc::OnBrowse(int code) {
  if (IsComputing()) return;
  switch (code) {
    case 1:
      GoToPreviousPage();
      break;
    case 2:
      GoToNextPage();
      break;
    case 3:
      GoToContents();
      break;
    case 4:
      GoBack();
      break;
    case 5:
      GoForward();
      break;
    case 6:
      GoToIndex();
      break;
    default:
      break;
  }
  host_->update_views();
}

}  // namespace rc
