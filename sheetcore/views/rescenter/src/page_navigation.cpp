// Opening pages: locations, page names, the start page, links and launches of worksheet pages,
// worksheet pages replacing one another, and the busy, stop and refresh operations.
#include <fstream>

#include "rescenter/resource_center_doc.h"
#include "rescenter/rescenter_strings.h"
#include "sheetcore/document.h"
#include "sheetcore/raised_flag.h"
#include "sheetcore/region.h"

namespace rc {

namespace {

int kind_of_extension(const std::string& extension) {
  const std::string e = lower_ascii(extension);
  if (e == "tsd" || e == "tst" || e == "tsu" || e == "pas" || e == "hbk") return kWorksheetPage;
  if (e == "htm" || e == "html" || e == "asp") return kWebPage;
  if (e == "txt") return 0;
  return kFindKind;
}

bool is_absolute_place(const std::string& path) {
  return IsWebLocation(path) || (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
         (path.size() >= 2 && path[1] == ':');
}
}  // namespace

bool CResourceCenterDoc::OnOpenDocument(const char* path) {
  bool ok = false;
  if (path != nullptr && *path != '\0') {
    if (lower_ascii(SplitLocation(path).extension) == "hbk") return LoadBook(path, true);
    ok = OpenLocation(path, kFindKind) != kFailed;
  } else {
    ok = GoToStartPage() != kFailed;
  }
  host_->update_views();
  return ok;
}

int CResourceCenterDoc::GetFileKind(const std::string& path) const {
  const SplitParts parts = SplitLocation(path);
  if (IsWebLocation(path)) {
    const int kind = kind_of_extension(parts.extension);
    return kind == kFindKind ? kWebPage : kind;  // a web address without a known extension is a page
  }
  const int kind = CheckPathKind(path);
  if (kind != kPathFile) return kFailed;
  return kind_of_extension(parts.extension);
}

bool CResourceCenterDoc::IsWorksheetHtml(const std::string& path) {
  if (IsWebLocation(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bool mathml = false, generator = false, progid = false;
  std::string line;
  size_t read = 0;
  while (std::getline(in, line) && read < (4u << 20)) {
    read += line.size() + 1;
    const std::string l = lower_ascii(line);
    if (l.find("<meta") != std::string::npos) {
      if (l.find("mathml") != std::string::npos) {
        if (l.find("true") != std::string::npos) mathml = true;
      } else if (l.find("generator") != std::string::npos) {
        if (l.find("tessary") != std::string::npos || l.find("scholarbox") != std::string::npos) generator = true;
      } else if (l.find("progid") != std::string::npos) {
        if (l.find("orvantis.zenvara") != std::string::npos || l.find("tessary") != std::string::npos) progid = true;
      }
    } else if (l.find("<body") != std::string::npos) {
      return mathml && generator && progid;
    }
  }
  return false;
}

int CResourceCenterDoc::OpenLocation(const std::string& location, int kind) {
  const SplitParts parts = SplitLocation(location);
  if (parts.folder.empty()) return kFailed;
  if (lower_ascii(parts.extension) == "hbk") {
    if (!LoadBook(GetLocationFile(location), true)) return kFailed;
    GoToStartPage();
    return kind;
  }
  const std::string file = parts.extension.empty() ? parts.name : parts.name + "." + lower_ascii(parts.extension);
  if (page_table_.ContainsName(file.c_str())) {
    const std::string resolved = ResolvePageLocation(file);
    if (!resolved.empty() && iequal(GetLocationFile(resolved), GetLocationFile(location)))
      return NavigateTo(resolved, kind, {}, file);
  }
  return NavigateTo(location, kind, {}, {});
}

int CResourceCenterDoc::OpenPage(const std::string& name, int kind) {
  const std::string location = ResolvePageLocation(name);
  if (location.empty()) return kFailed;
  return NavigateTo(location, kind, {}, name);
}

std::string CResourceCenterDoc::ResolvePageLocation(const std::string& name) const {
  if (name.empty()) return {};
  const char* file = page_table_.GetFileName(name.c_str());
  if (file == nullptr) return {};
  std::string location = path_list_.FindFile(file);
  if (location.empty()) return {};
  const std::string title = page_table_.GetTitle(name.c_str());
  if (!title.empty()) SetLocationTitle(location, title);
  return location;
}

int CResourceCenterDoc::GoToStartPage() { return OpenPage(page_table_.GetStartPageName(), kFindKind); }

bool CResourceCenterDoc::trim_cache_refused() {
  if ((GetAnnotationFlags() & kAnnotEditing) == 0) return cache_.Trim(GetPageFile(), nullptr);
  return cache_.Trim(GetPageFile(), [this] {
    return host_->message_box(IDS_TRIM_PAGE_CACHE, Buttons::yes_no, Icon::warning) == IDYES;
  });
}

bool CResourceCenterDoc::leave_worksheet_for_html() {
  if (!IsPageModified()) return true;
  const int answer = QuerySavePage();
  if (answer == IDCANCEL) return false;
  if (answer == 7) {
    if (trim_cache_refused() || !store_current_page_in_cache()) return false;
  }
  return true;
}

bool CResourceCenterDoc::store_current_page_in_cache() {
  std::vector<uint8_t> bytes;
  if (!WritePage(bytes)) return false;
  const std::string file = GetPageFile();
  return cache_.Store(file, GetLocationTitle(page_location_), page_name_, std::move(bytes), file);
}

int CResourceCenterDoc::NavigateTo(const std::string& location, int kind, ScrollPosition scroll,
                                   const std::string& name) {
  const std::string file = GetLocationFile(location);
  if (!page_location_.empty() && file == GetPageFile()) return page_kind_;
  RaisedFlag loading(loading_);
  if (kind == kFindKind) {
    kind = GetFileKind(file);
    if (kind == kWebPage && IsWorksheetHtml(file)) kind = kWorksheetPage;
  }
  if (kind == kFailed) return kFailed;
  if (kind != kWorksheetPage && IsWebLocation(file)) {
    // A web page is no page of the resource centre: it opens outside, with the user's consent.
    host_->open_outside(file);
    return kFailed;
  }
  const int left_kind = page_kind_;
  PushCurrentLocation(true);
  if (kind == kWorksheetPage) {
    if (!ShowWorksheetPage(location, scroll, false)) {
      back_.Pop();
      if (left_kind != kWorksheetPage) host_->show_html(GetPageFile());
      return kFailed;
    }
    host_->show_page_view();
    if (!name.empty()) {
      if (!page_table_.FindPage(name.c_str())) {
        back_.Pop();
        page_kind_ = kWorksheetPage;  // the page is shown all the same
        UpdateTitle();
        return kFailed;
      }
      const char* current = page_table_.GetCurrentPageName();
      page_name_ = current != nullptr ? current : name;
    }
    RecordVisit(page_name_);
    forward_.Clear();
    page_kind_ = kWorksheetPage;
    UpdateTitle();
    return kWorksheetPage;
  }
  // A local page for the HTML view. A changed worksheet is left first: a book page's changes
  // go into the page cache, another worksheet is offered for saving.
  if (left_kind == kWorksheetPage && !leave_worksheet_for_html()) {
    back_.Pop();
    return kFailed;
  }
  if (!host_->show_html(file)) {
    back_.Pop();
    return kFailed;
  }
  page_location_ = location;
  page_name_.clear();
  if (!name.empty() && page_table_.FindPage(name.c_str())) page_name_ = name;
  page_kind_ = kWebPage;
  RecordVisit(page_name_);
  forward_.Clear();
  UpdateTitle();
  return kWebPage;
}

bool CResourceCenterDoc::ShowWorksheetPage(const std::string& location, ScrollPosition scroll, bool reload) {
  if (!page_doc_) return false;
  const std::string old_location = page_location_;
  const std::string old_name = page_name_;
  bool keep_change = false;
  if (IsPageModified() && page_kind_ == kWorksheetPage) {
    const int answer = QuerySavePage();
    if (answer == IDCANCEL) return false;
    if (answer == 7) {
      if (trim_cache_refused()) return false;
      keep_change = true;
    }
  }
  std::vector<uint8_t> kept;
  if (keep_change && !WritePage(kept)) return false;
  const std::string new_file = GetLocationFile(location);
  if (reload) cache_.Remove(new_file);
  page_location_ = location;
  if (LoadPage(location, cache_.GetContent(new_file), false)) {
    page_doc_->ScriptSecurityCheck();
    page_doc_->CloseFile();
    host_->set_scroll_position(scroll.x, scroll.y);
    if (keep_change) {
      const std::string old_file = GetLocationFile(old_location);
      cache_.Store(old_file, GetLocationTitle(old_location), old_name, std::move(kept), old_file);
    }
    page_name_.clear();
    UpdateTitle();
    return true;
  }
  page_location_ = old_location;
  if (keep_change) {
    ClearPage();
    ReadPage(kept, GetLocationFile(old_location));
  } else if (!old_location.empty() && page_kind_ == kWorksheetPage) {
    LoadPage(old_location, nullptr, false);
  }
  SetPageModified(keep_change);
  UpdateTitle();
  return false;
}

void CResourceCenterDoc::OnLink(const std::string& link) {
  std::string location = link, tag;
  const size_t hash = link.rfind('#');
  const size_t dot = link.rfind('.');
  if (hash != std::string::npos && (dot == std::string::npos || hash > dot)) {
    tag = link.substr(hash + 1);
    location = link.substr(0, hash);
  }
  if (IsComputing()) return;
  // A link relative to the page shown.
  if (!is_absolute_place(location) && !page_location_.empty()) location = SplitLocation(GetPageFile()).folder + location;
  if (OpenLocation(location, kFindKind) == kFailed || tag.empty() || !page_doc_ || page_doc_->core() == nullptr) return;
  if (docRegion* region = page_doc_->core()->tagged_region(tag)) {
    const shpBox box = region->getBox();
    host_->set_scroll_position(box.left(), box.top());
  }
}

void CResourceCenterDoc::OnGoTo(const std::string& name) {
  if (IsComputing()) return;
  OpenPage(name, kFindKind);
}

void CResourceCenterDoc::OnLaunchApp(const std::string& path) {
  const std::string place = !is_absolute_place(path) && !page_location_.empty()
                                ? SplitLocation(GetPageFile()).folder + path
                                : path;
  if (!IsWebLocation(place)) {
    const int kind = GetFileKind(place);
    if (kind == kFailed) return;
    if (kind == kFindKind) {
      // A file of another program starts only with the user's consent.
      host_->open_outside(place);
      return;
    }
  }
  OpenLocation(place, kFindKind);
  host_->update_views();
}

bool CResourceCenterDoc::IsBusy(int what) const {
  switch (what) {
    case 1:
    case 3:
      return loading_;
    default:
      return false;
  }
}

void CResourceCenterDoc::StopLoading(int flags) {
  if ((flags & 1) != 0) loading_ = false;
}

bool CResourceCenterDoc::Refresh() {
  if (page_location_.empty()) return false;
  if (page_kind_ == kWorksheetPage) return ShowWorksheetPage(page_location_, {}, true);
  return host_->show_html(GetPageFile());
}

}  // namespace rc
