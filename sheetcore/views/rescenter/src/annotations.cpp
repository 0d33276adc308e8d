// Leaving changed pages (the questions, the page cache, saving every changed page) and the
// annotated copies of book pages: their names, saving, loading, deleting and the commands.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <strings.h>

#include "app/sheet_core.h"
#include "htmlimport/web_page_import.h"
#include "platform/safe_write.h"
#include "rescenter/rescenter_strings.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_consent.h"
#include "web/web_page_drivers.h"

namespace rc {

namespace {
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  ts::SafeWrite out(path);
  return out.ok() && out.write(bytes.data(), bytes.size()) && out.commit();
}

bool is_annotation_file_name(const char* name) {
  const size_t n = std::strlen(name);
  return n > 4 && strcasecmp(name + n - 4, ".tsu") == 0;
}

bool folder_has_annotations(const std::string& folder) {
  if (folder.empty()) return false;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* e = ::readdir(dir))
    if (is_annotation_file_name(e->d_name)) {
      found = true;
      break;
    }
  ::closedir(dir);
  return found;
}
}  // namespace

// ---- leaving pages

int CResourceCenterDoc::QuerySavePage() {
  if (!page_name_.empty()) return 7;
  const int answer = host_->message_box(IDS_SAVE_WORKSHEET_PAGE, Buttons::yes_no_cancel, Icon::question);
  if (answer == IDCANCEL) return IDCANCEL;
  if (answer == IDYES) {
    const SplitParts parts = SplitLocation(GetPageFile());
    const std::string target = host_->browse_for_worksheet(parts.folder + parts.name + ".tsd");
    if (target.empty()) return IDCANCEL;
    std::vector<uint8_t> bytes;
    const bool modified = IsPageModified();
    if (!WritePage(bytes) || !write_whole_file(target, bytes)) {
      SetPageModified(modified);
      return IDCANCEL;
    }
    return IDYES;
  }
  SetPageModified(false);
  return IDYES;
}

bool CResourceCenterDoc::SaveModified() {
  if ((IsPageModified() || IsPageCached()) && QuerySavePage() == IDCANCEL) return false;
  return QueryLeaveAnnotations(false) != 0;
}

int CResourceCenterDoc::QueryLeaveAnnotations(bool save_all) {
  if ((GetAnnotationFlags() & kAnnotEditing) == 0) return 1;
  if (save_all) SaveAllAnnotations();
  if (IsPageModified()) {
    store_current_page_in_cache();
    SetPageModified(false);
  }
  while (!cache_.IsEmpty()) {
    const CBrowseEntry newest = *cache_.Newest();
    if (quiet_) {
      if (page_table_.IsCurrentAutosave()) SaveAnnotations();
      cache_.RemoveNewest();
      continue;
    }
    std::string location = newest.address;
    if (!newest.title.empty()) SetLocationTitle(location, newest.title);
    NavigateTo(location, kWorksheetPage, {}, newest.page_name);
    host_->update_views();
    switch (host_->ask_annotation_save(newest.title.empty() ? newest.address : newest.title)) {
      case IDOK:
        if (GetPageFile() == newest.address) {
          SaveAnnotations();
        } else {
          // The page could not be shown again: its kept content is what gets saved.
          const std::string path = GetAnnotationPath(newest.address, true);
          if (!path.empty() && write_whole_file(path, newest.content)) cache_.Remove(newest.address);
        }
        break;
      case IDNO:
        SetPageModified(false);
        cache_.RemoveNewest();
        break;
      case kSaveAllAnswer:
        return SaveAllAnnotations() ? 1 : 0;
      case kDiscardAllAnswer:
        cache_.RemoveAll();
        UpdateTitle();
        return 1;
      case IDCANCEL:
        return 0;
      default:
        break;
    }
  }
  UpdateTitle();
  return 1;
}

bool CResourceCenterDoc::SaveAllAnnotations() {
  if (IsPageModified() || IsPageCached()) SaveAnnotations();
  for (const CBrowseEntry& entry : cache_.entries()) {
    const std::string path = GetAnnotationPath(entry.address, true);
    if (path.empty() || !write_whole_file(path, entry.content)) return false;
  }
  cache_.RemoveAll();
  UpdateTitle();
  return true;
}

// ---- annotated copies

std::string CResourceCenterDoc::GetAnnotationPath(const std::string& location, bool ask) {
  const SplitParts parts = SplitLocation(GetLocationFile(location));
  if ((GetAnnotationFlags(location) & kAnnotKept) != 0 && !annotation_folder_.empty())
    return annotation_folder_ + parts.name + ".tsu";
  if (!ask) return {};
  return host_->browse_for_worksheet(parts.extension.empty() ? parts.name : parts.name + "." + parts.extension);
}

bool CResourceCenterDoc::SaveAnnotations() {
  const std::string target = GetAnnotationPath(GetPageFile(), true);
  if (target.empty()) return false;
  const bool was_modified = IsPageModified();
  const bool was_book_page = book_page_;
  book_page_ = false;
  std::vector<uint8_t> bytes;
  if (!WritePage(bytes) || !write_whole_file(target, bytes)) {
    // Nothing was saved: the changes stay marked as changes.
    book_page_ = was_book_page;
    SetPageModified(was_modified);
    UpdateTitle();
    return false;
  }
  cache_.Remove(GetPageFile());
  annotation_file_ = target;
  UpdateTitle();
  return true;
}

bool CResourceCenterDoc::LoadPage(const std::string& location, const std::vector<uint8_t>* cached, bool reload) {
  const std::string file = GetLocationFile(location);
  annotation_file_ = GetAnnotationPath(file, false);
  if (cached != nullptr && !reload) {
    ClearPage();
    ReadPage(*cached, file);
    book_page_ = false;
    SetPageModified(true);
    UpdateTitle();
    return true;
  }
  if (!annotation_file_.empty() && CheckPathKind(annotation_file_) != kPathMissing) return LoadAnnotatedPage();
  SetPageModified(false);
  return LoadBookPage();
}

bool CResourceCenterDoc::LoadAnnotatedPage() {
  if (const std::vector<uint8_t>* cached = cache_.GetContent(GetPageFile())) {
    ClearPage();
    if (!ReadPage(*cached, GetPageFile())) return false;
    book_page_ = false;
    return true;
  }
  if (annotation_file_.empty() || CheckPathKind(annotation_file_) == kPathMissing) return false;
  ClearPage();
  if (!ReadPageFile(annotation_file_)) return false;
  book_page_ = false;
  SetPageModified(false);
  UpdateTitle();
  return true;
}

bool CResourceCenterDoc::LoadBookPage() {
  if (!page_doc_) return false;
  const std::string page = GetPageFile();
  const SplitParts parts = SplitLocation(page);
  const bool html = lower_ascii(parts.extension).find("htm") != std::string::npos;
  if (IsPageModified()) {
    std::vector<uint8_t> bytes;
    if (WritePage(bytes)) cache_.Store(page, GetPageTitle(), page_name_, std::move(bytes), page);
  }
  ClearPage();
  const bool web = IsWebLocation(page);
  if (html) {
    WebPageImport import;
    bool has_data = false;
    page_doc_->read_as_stranger(web ? std::string() : page, web ? std::string() : WorksheetConsent::hash_of_file(page));
    const bool ok = page_doc_->core() != nullptr &&
                    import.import_html(*page_doc_->core(), page, web ? page : std::string(), &has_data, false);
    if (web && !ok) return false;
    page_doc_->loaded_from(page);
  } else if (web) {
    std::string text;
    if (theDll().GetFileFromWeb(page, text) == 0) return false;
    if (!ReadPage(std::vector<uint8_t>(text.begin(), text.end()), page)) return false;
  } else if (!ReadPageFile(page)) {
    return false;
  }
  book_page_ = true;
  SetPageModified(false);
  UpdateTitle();
  return true;
}

void CResourceCenterDoc::DeleteAnnotations() {
  if (host_->message_box(IDS_DELETE_ANNOTATIONS, Buttons::ok_cancel, Icon::warning) != IDOK) return;
  if (!book_page_ && !annotation_file_.empty()) ::unlink(annotation_file_.c_str());
  // Deleting the annotations gives up the unsaved changes of the page too.
  SetPageModified(false);
  cache_.Remove(GetPageFile());
  LoadBookPage();
}

void CResourceCenterDoc::DeleteAllAnnotations() {
  cache_.RemoveAll();
  if (host_->message_box(IDS_DELETE_ANNOTATIONS, Buttons::ok_cancel, Icon::warning) != IDOK) {
    UpdateTitle();
    return;
  }
  if (DIR* dir = ::opendir(annotation_folder_.c_str())) {
    std::vector<std::string> doomed;
    while (const dirent* e = ::readdir(dir))
      if (is_annotation_file_name(e->d_name)) doomed.push_back(annotation_folder_ + e->d_name);
    ::closedir(dir);
    for (const std::string& path : doomed) ::unlink(path.c_str());
  }
  SetPageModified(false);
  LoadBookPage();
}

void CResourceCenterDoc::ToggleAnnotating() {
  if (annotating_) {
    QueryLeaveAnnotations(false);
    annotating_ = false;
  } else {
    annotating_ = true;
  }
}

void CResourceCenterDoc::ToggleAnnotationColor() {
  show_annotation_color_ = !show_annotation_color_;
  if (page_doc_ && page_doc_->core() != nullptr) page_doc_->core()->ShowAnnotationColor(show_annotation_color_ ? 1 : 0);
  host_->update_views();
}

bool CResourceCenterDoc::IsCommandEnabled(int id) const {
  if (id == ID_ANNOTATE || id == ID_ANNOTATION_COLOR) return true;
  if ((GetAnnotationFlags() & kAnnotEditing) == 0 || page_kind_ != kWorksheetPage) return false;
  switch (id) {
    case ID_SAVE_ANNOTATIONS:
      return IsPageModified() || IsPageCached();
    case ID_SAVE_ALL_ANNOTATIONS:
      return IsPageModified() || !cache_.IsEmpty();
    case ID_SHOW_ANNOTATED_PAGE:
      return book_page_ && (IsPageCached() || (!annotation_file_.empty() && CheckPathKind(annotation_file_) != kPathMissing));
    case ID_SHOW_BOOK_PAGE:
    case ID_DELETE_ANNOTATIONS:
      return !book_page_ || IsPageModified() || IsPageCached();
    case ID_DELETE_ALL_ANNOTATIONS:
      return folder_has_annotations(annotation_folder_);
    default:
      return false;
  }
}

bool CResourceCenterDoc::IsCommandChecked(int id) const {
  if (id == ID_ANNOTATE) return annotating_;
  if (id == ID_ANNOTATION_COLOR) return show_annotation_color_;
  return false;
}

bool CResourceCenterDoc::RunCommand(int id) {
  if (!IsCommandEnabled(id)) return false;
  switch (id) {
    case ID_ANNOTATE:
      ToggleAnnotating();
      break;
    case ID_ANNOTATION_COLOR:
      ToggleAnnotationColor();
      break;
    case ID_SAVE_ANNOTATIONS:
      return SaveAnnotations();
    case ID_SAVE_ALL_ANNOTATIONS:
      return SaveAllAnnotations();
    case ID_SHOW_ANNOTATED_PAGE:
      LoadAnnotatedPage();
      UpdateTitle();
      break;
    case ID_SHOW_BOOK_PAGE:
      LoadBookPage();
      break;
    case ID_DELETE_ANNOTATIONS:
      DeleteAnnotations();
      break;
    case ID_DELETE_ALL_ANNOTATIONS:
      DeleteAllAnnotations();
      break;
    default:
      return false;
  }
  host_->update_views();
  return true;
}

}  // namespace rc
