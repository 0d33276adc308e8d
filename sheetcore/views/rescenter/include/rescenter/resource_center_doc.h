// The document behind a resource-centre window: the open e-book (page table, search folders,
// annotation folder), a worksheet document that shows the current worksheet page, the page
// shown, the history, the page cache of changed pages and the annotations of book pages.
// Failures of navigation are the page kind 5; questions go to the window's host.
#pragma once

#include <cstdint>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "rescenter/book_page_table.h"
#include "rescenter/book_stack.h"
#include "rescenter/locations.h"
#include "rescenter/page_cache.h"
#include "rescenter/rescenter_host.h"
#include "sheetcore/tessary_doc.h"

namespace rc {

// Page kinds: the answer of every navigation operation.
enum : int { kWorksheetPage = 1, kWebPage = 2, kFindKind = 4, kFailed = 5 };
// Annotation flags.
enum : int {
  kAnnotKept = 1,
  kAnnotEditing = 2,
  kAnnotWebOfWebBook = 4,
  kAnnotWebPage = 8,
  kAnnotWebBook = 16,
  kAnnotBookPage = 32,
};
// Commands of the page document.
enum : int {
  ID_ANNOTATE = 504,
  ID_ANNOTATION_COLOR = 550,
  ID_SAVE_ANNOTATIONS = 145,
  ID_SAVE_ALL_ANNOTATIONS = 146,
  ID_SHOW_BOOK_PAGE = 613,
  ID_SHOW_ANNOTATED_PAGE = 612,
  ID_DELETE_ANNOTATIONS = 586,
  ID_DELETE_ALL_ANNOTATIONS = 585,
};

class CResourceCenterDoc;

// The worksheet document of the pages: unlisted among the application's worksheets, in e-book
// mode, bound to the file it was loaded from.
class CPageDoc : public CTessaryDoc {
 public:
  CPageDoc(CResourceCenterDoc* owner, bool with_engine);
  CResourceCenterDoc* owner() const { return owner_; }
  bool just_loaded() const { return just_loaded_; }
  // After the first drawing of a loaded page: no changes to report.
  void page_drawn();
  void loaded_from(const std::string& path);

 private:
  CResourceCenterDoc* owner_;
  bool just_loaded_ = false;
};

class CResourceCenterDoc {
 public:
  // `page_engine`: whether the page document calculates (tests run without an engine).
  explicit CResourceCenterDoc(ResourceCenterHost* host = nullptr, bool page_engine = true);
  ~CResourceCenterDoc();
  CResourceCenterDoc(const CResourceCenterDoc&) = delete;
  CResourceCenterDoc& operator=(const CResourceCenterDoc&) = delete;

  void set_host(ResourceCenterHost* host) { host_ = host != nullptr ? host : &headless_rescenter_host(); }
  ResourceCenterHost& host() const { return *host_; }

  // ---- life
  bool OnNewDocument();
  // A ".hbk" path loads the book; another path opens that page; none opens the start page.
  bool OnOpenDocument(const char* path);
  bool SaveModified();
  void OnCloseDocument() { CloseBook(); }
  void CloseBook();
  void SetQuietMode(bool on) { quiet_ = on; }

  // ---- the book
  bool LoadBook(const std::string& path, bool leave_current);
  // Reads the book text into the document; false (after message 448 or 449) when it is refused.
  bool ReadBookFile(const std::string& bytes, bool web_book, const std::string& base_folder);
  std::string GetDictionaryPath() const;
  std::string GetReferencePath() const;
  std::string GetBookPath() const { return GetLocationFile(book_folder_); }
  std::string GetBookTitle() const;
  const std::string& book_folder() const { return book_folder_; }
  const std::string& annotation_folder() const { return annotation_folder_; }
  const CPathArray& path_list() const { return path_list_; }
  CBookPageTable& page_table() { return page_table_; }
  const CBookPageTable& page_table() const { return page_table_; }
  std::string GetFile(int n) const;

  // ---- navigation
  int OpenLocation(const std::string& location, int kind);
  int OpenPage(const std::string& name, int kind);
  std::string ResolvePageLocation(const std::string& name) const;
  int GoToStartPage();
  int NavigateTo(const std::string& location, int kind, ScrollPosition scroll, const std::string& name);
  bool ShowWorksheetPage(const std::string& location, ScrollPosition scroll, bool reload);
  int GetFileKind(const std::string& path) const;
  static bool IsWorksheetHtml(const std::string& path);
  void OnLink(const std::string& link);
  void OnGoTo(const std::string& name);
  void OnLaunchApp(const std::string& path);
  void OnBrowse(int code);
  bool IsBusy(int what) const;
  void StopLoading(int flags);
  bool Refresh();

  // ---- history
  bool CanGoBack() const;
  bool CanGoForward() const;
  int GoBack();
  int GoForward();
  int GoToPreviousPage() { return GoToAdjacentPage(false); }
  int GoToNextPage() { return GoToAdjacentPage(true); }
  int GoToContents();
  int GoToIndex();
  int GoToPageNumber(int n, int region);
  const CBookStack& back_stack() const { return back_; }
  const CBookStack& forward_stack() const { return forward_; }
  const CBookStack& visited() const { return visited_; }

  // ---- leaving pages
  int QuerySavePage();
  int QueryLeaveAnnotations(bool save_all);
  bool SaveAllAnnotations();

  // ---- annotations
  std::string GetAnnotationPath(const std::string& location, bool ask);
  bool SaveAnnotations();
  bool LoadPage(const std::string& location, const std::vector<uint8_t>* cached, bool reload);
  bool LoadAnnotatedPage();
  bool LoadBookPage();
  void DeleteAnnotations();
  void DeleteAllAnnotations();
  void ToggleAnnotating();
  void ToggleAnnotationColor();
  bool IsCommandEnabled(int id) const;
  bool IsCommandChecked(int id) const;
  bool RunCommand(int id);
  int GetAnnotationFlags() const { return GetAnnotationFlags(GetPageFile()); }
  int GetAnnotationFlags(const std::string& location) const;
  bool IsBookPage(const std::string& location) const;
  bool IsBookPage() const { return IsBookPage(GetPageFile()); }
  bool IsAnnotatablePage(const std::string& location) const;
  bool IsAnnotatablePage() const { return IsAnnotatablePage(GetPageFile()); }
  bool annotating() const { return annotating_; }
  bool showing_book_page() const { return book_page_; }
  const CBrowseEntryList& page_cache() const { return cache_; }

  // ---- the page shown
  void UpdateTitle(const std::string* page_title = nullptr);
  const std::string& title() const { return title_; }
  std::string GetPageFile() const { return GetLocationFile(page_location_); }
  std::string GetPageTitle() const { return GetLocationTitle(page_location_); }
  const std::string& page_location() const { return page_location_; }
  const std::string& page_name() const { return page_name_; }
  int page_kind() const { return page_kind_; }
  CPageDoc* page_doc() const { return page_doc_.get(); }
  bool IsPageModified() const;
  void SetPageModified(bool on);
  bool IsPageCached(const std::string& location) const { return cache_.FindEntry(location) != nullptr; }
  bool IsPageCached() const { return IsPageCached(GetPageFile()); }
  bool IsComputing() const;
  void ClearPage();
  bool WritePage(std::vector<uint8_t>& bytes);
  bool ReadPage(const std::vector<uint8_t>& bytes, const std::string& path);
  bool ReadPageFile(const std::string& path);
  void MoveToBookRegion(int n);

 private:
  // The page before or after the current one, passing over skipped pages; where none is, or
  // it cannot be shown, the table stays at the current page.
  int GoToAdjacentPage(bool forward);
  void PushCurrentLocation(bool to_back);
  void RecordVisit(const std::string& name);
  void ResetBookData();
  void SetupAnnotationFolder(const std::string& book_name);
  void AddBookFolderToPath();
  bool store_current_page_in_cache();
  // True when the user refused to drop the oldest changed pages.
  bool trim_cache_refused();
  // False when the user stops leaving a changed worksheet.
  bool leave_worksheet_for_html();
  int step_history(bool back);

  ResourceCenterHost* host_;
  bool page_engine_;
  int direction_ = 0;
  bool annotating_ = false;
  bool show_annotation_color_ = true;
  bool book_page_ = true;
  std::string annotation_file_;
  std::string annotation_folder_;
  CBrowseEntryList cache_;
  std::string book_folder_;
  std::string prev_book_folder_;
  std::string page_location_;
  int page_kind_ = kWorksheetPage;
  CBookPageTable page_table_;
  CBookStack back_, forward_, visited_;
  std::string page_name_;
  bool quiet_ = false;
  CPathArray path_list_;
  bool loading_ = false;
  std::string book_path_;  // the document's path name: the book file
  std::string title_;
  std::unique_ptr<CPageDoc> page_doc_;
};

}  // namespace rc
