// The document's life, the book, the page document and the window title.
#include "rescenter/resource_center_doc.h"

#include <sys/stat.h>

#include <cstring>

#include "app/sheet_core.h"
#include "rescenter/book_file.h"
#include "rescenter/handbook_index.h"
#include "rescenter/rescenter_strings.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_files.h"

namespace rc {

CPageDoc::CPageDoc(CResourceCenterDoc* owner, bool with_engine) : CTessaryDoc(true, with_engine), owner_(owner) {
  set_unlisted(true);
}

void CPageDoc::page_drawn() {
  if (!just_loaded_) return;
  just_loaded_ = false;
  SetModifiedFlag(false);
}

void CPageDoc::loaded_from(const std::string& path) {
  SetPathName(path, false);
  just_loaded_ = true;
}

CResourceCenterDoc::CResourceCenterDoc(ResourceCenterHost* host, bool page_engine)
    : host_(host != nullptr ? host : &headless_rescenter_host()), page_engine_(page_engine) {}

CResourceCenterDoc::~CResourceCenterDoc() { CloseBook(); }

bool CResourceCenterDoc::OnNewDocument() {
  if (page_doc_) return true;
  page_doc_ = std::make_unique<CPageDoc>(this, page_engine_);
  if (!page_doc_->OnNewDocument()) {
    page_doc_.reset();
    return false;
  }
  page_doc_->SetHandbook();
  if (page_doc_->core() != nullptr) page_doc_->core()->ShowAnnotationColor(show_annotation_color_ ? 1 : 0);
  return true;
}

void CResourceCenterDoc::CloseBook() {
  cache_.RemoveAll();
  page_table_.Clear();
  direction_ = 0;
  back_.Clear();
  forward_.Clear();
  visited_.Clear();
  page_location_.clear();
  page_name_.clear();
  path_list_.RemoveAll();
}

// ---- the book

bool CResourceCenterDoc::LoadBook(const std::string& path, bool leave_current) {
  const std::string file = GetLocationFile(path);
  const SplitParts parts = SplitLocation(file);
  if (lower_ascii(parts.extension) != "hbk") return false;
  if (leave_current && QueryLeaveAnnotations(false) == 0) return false;
  const bool web = IsWebLocation(parts.folder + parts.name);
  const std::string content_folder = parts.folder + parts.name + "/";
  std::string bytes;
  if (web) {
    if (theDll().GetFileFromWeb(file, bytes) == 0) return false;
  } else {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<uint64_t>(st.st_size) > kMaxBookFileBytes) {
      host_->message_box(IDS_BOOK_TOO_LARGE, Buttons::ok, Icon::error);
      return false;
    }
    if (!ReadWholeFile(file, bytes, kMaxBookFileBytes)) return false;
  }
  prev_book_folder_ = book_folder_;
  book_folder_ = content_folder;
  if (!ReadBookFile(bytes, web, parts.folder)) {
    book_folder_ = prev_book_folder_;
    prev_book_folder_.clear();
    return false;
  }
  book_path_ = file;
  SetupAnnotationFolder(parts.name);
  annotating_ = false;
  AddBookFolderToPath();
  return true;
}

bool CResourceCenterDoc::ReadBookFile(const std::string& bytes, bool web_book, const std::string& base_folder) {
  (void)web_book;
  BookFile book;
  switch (ReadBookText(bytes, book)) {
    case BookReadStatus::ok:
      break;
    case BookReadStatus::bad_version:
      host_->message_box(IDS_BAD_BOOK_VERSION, Buttons::ok, Icon::error);
      return false;
    case BookReadStatus::too_large:
    case BookReadStatus::too_many_pages:
      host_->message_box(IDS_BOOK_TOO_LARGE, Buttons::ok, Icon::error);
      return false;
  }
  ResetBookData();
  for (const std::string& value : book.path_values) path_list_.Add(BookPathFolder(value, base_folder));
  if (book.has_title) SetLocationTitle(book_folder_, book.title);
  for (const BookPageLine& page : book.pages)
    page_table_.AddPage(page.name.c_str(), page.file.empty() ? nullptr : page.file.c_str(), page.skip,
                        page.autosave, page.has_title ? page.title.c_str() : nullptr);
  return true;
}

void CResourceCenterDoc::ResetBookData() {
  loading_ = false;
  path_list_.RemoveAll();
  page_table_.Clear();
}

void CResourceCenterDoc::AddBookFolderToPath() {
  if (path_list_.GetSize() == 0) path_list_.Add(GetLocationFile(book_folder_));
}

void CResourceCenterDoc::SetupAnnotationFolder(const std::string& book_name) {
  annotation_folder_ = GetLocationFile(book_folder_);
  if (quiet_ || IsWebLocation(book_folder_)) {
    annotation_folder_.clear();
    return;
  }
  std::string folder;
  if (theDll().GetAnnotDir(folder, book_name) != nullptr && !folder.empty()) {
    if (folder.back() != '/') folder += '/';
    annotation_folder_ = folder;
  }
  ::mkdir(annotation_folder_.c_str(), 0755);  // an existing folder is fine
}

std::string CResourceCenterDoc::GetBookTitle() const {
  return book_folder_.find('\n') == std::string::npos ? std::string() : GetLocationTitle(book_folder_);
}

namespace {
std::string index_file_path(const std::string& book_folder, const CPathArray& paths, const char* extension) {
  std::string folder = GetLocationFile(book_folder);
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  if (folder.empty()) return {};
  return paths.FindFile(SplitLocation(folder).name + extension);
}
}  // namespace

std::string CResourceCenterDoc::GetDictionaryPath() const { return index_file_path(book_folder_, path_list_, ".dct"); }
std::string CResourceCenterDoc::GetReferencePath() const { return index_file_path(book_folder_, path_list_, ".rfs"); }

std::string CResourceCenterDoc::GetFile(int n) const {
  const char* name = page_table_.GetPageNameAt(n);
  if (name == nullptr) return {};
  const char* file = page_table_.GetFileName(name);
  return file != nullptr ? file : name;
}

// ---- the page document

bool CResourceCenterDoc::IsPageModified() const { return page_doc_ && page_doc_->IsModified(); }

void CResourceCenterDoc::SetPageModified(bool on) {
  if (page_doc_) page_doc_->SetModifiedFlag(on);
}

bool CResourceCenterDoc::IsComputing() const { return CSheetCore::IsCalculating() != 0; }

void CResourceCenterDoc::ClearPage() {
  if (!page_doc_) return;
  page_doc_->DeleteContents();
  host_->update_views();
}

bool CResourceCenterDoc::WritePage(std::vector<uint8_t>& bytes) {
  if (!page_doc_) return false;
  try {
    MemoryFile file(1024);
    {
      FrameworkArchive ar(&file, FrameworkArchive::store);
      page_doc_->Serialize(ar);
      ar.Close();
    }
    bytes.assign(file.data(), file.data() + file.GetLength());
  } catch (...) {
    return false;
  }
  page_doc_->SetModifiedFlag(false);
  return true;
}

namespace {
// Reads the page document from the file `open` prepares; false when there is no page document
// or the file cannot be opened or read.
template <class File, class Open>
bool read_page_document(CPageDoc* page, const std::string& path, Open&& open) {
  if (page == nullptr) return false;
  try {
    File file;
    if (!open(file)) return false;
    FrameworkArchive ar(&file, FrameworkArchive::load);
    page->Serialize(ar);
  } catch (...) {
    return false;
  }
  page->loaded_from(path);
  return true;
}
}  // namespace

bool CResourceCenterDoc::ReadPage(const std::vector<uint8_t>& bytes, const std::string& path) {
  return read_page_document<MemoryFile>(page_doc_.get(), path, [&bytes](MemoryFile& file) {
    if (!bytes.empty()) file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Seek(0, 0);
    return true;
  });
}

bool CResourceCenterDoc::ReadPageFile(const std::string& path) {
  return read_page_document<PosixFile>(page_doc_.get(), path,
                                       [&path](PosixFile& file) { return file.Open(path, PosixFile::modeRead); });
}

void CResourceCenterDoc::MoveToBookRegion(int n) {
  if (page_doc_ && page_doc_->core() != nullptr && n > 0) page_doc_->core()->move_to_nth_orig_reg(n);
}

// ---- flags and title

bool CResourceCenterDoc::IsBookPage(const std::string& location) const {
  const SplitParts parts = SplitLocation(location);
  const std::string file = parts.extension.empty() ? parts.name : parts.name + "." + parts.extension;
  if (file.empty() || !page_table_.ContainsName(file.c_str())) return false;
  const std::string resolved = ResolvePageLocation(file);
  return !resolved.empty() && iequal(GetLocationFile(resolved), GetLocationFile(location));
}

int CResourceCenterDoc::GetAnnotationFlags(const std::string& location) const {
  int flags = 0;
  const bool web_book = IsWebLocation(book_folder_);
  const bool web_page = IsWebLocation(location);
  if (!quiet_ && !web_book) {
    flags |= kAnnotKept;
    if (annotating_) flags |= kAnnotEditing;
  }
  if (web_page && web_book) flags |= kAnnotWebOfWebBook;
  if (web_page) flags |= kAnnotWebPage;
  if (web_book) flags |= kAnnotWebBook;
  if (IsBookPage(location)) flags |= kAnnotBookPage;
  return flags;
}

bool CResourceCenterDoc::IsAnnotatablePage(const std::string& location) const {
  return !quiet_ && IsBookPage(location) && !IsWebLocation(location);
}

void CResourceCenterDoc::UpdateTitle(const std::string* page_title) {
  const std::string page =
      page_title != nullptr ? *page_title : (page_location_.empty() ? std::string() : GetPageTitle());
  std::string text = GetBookTitle();
  if (!page.empty()) {
    if (!text.empty()) text += ":";
    text += page;
    if (!book_page_ || IsPageModified() || IsPageCached()) text += "*";
  }
  title_ = text;
  host_->title_changed(title_);
}

}  // namespace rc
