#include "webdav/dav_helper.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "records/directory_cache.h"
#include "locators/locator.h"
#include "platform/error_info.h"
#include "sheetcore/application_host.h"
#include "values/file_paths.h"
#include "webdav/library_prompts.h"

namespace {

// A failing code becomes a DavError with this thread's error description.
void check(HRESULT hr) {
  if (SUCCEEDED(hr)) return;
  std::string text = ts::take_error_description();
  if (text.empty()) text = "The WebDAV operation failed.";
  throw DavError(hr, text);
}

IDAVResource& require(IDAVResource* resource) {
  if (resource == nullptr) throw DavError(E_POINTER, "No WebDAV object.");
  return *resource;
}

std::unique_ptr<IDAVResource> new_resource() {
  std::unique_ptr<IDAVResource> r = create_dav_resource();
  if (!r) throw DavError(E_OUTOFMEMORY, "The WebDAV object could not be created.");
  return r;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// A file name as one URL path segment.
std::string url_segment(const std::string& name) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

const char* dav_folder_suffix(int string_id) {
  switch (string_id) {
    case 522: return "_files";
    case 523: return "_pictures";
    default: return "";
  }
}

bool DAVHelper::IsWebDAVURL(const char* text) { return is_http_url(text); }

bool DAVHelper::Checkin(IDAVResource* resource) {
  IDAVResource& r = require(resource);
  std::string site, url;
  check(r.GetSiteURL(&site));
  check(r.GetURL(&url));
  std::string comment;
  bool publish = false;
  const std::string form = site + "?Cmd=CHECKIN&DocumentURL=" + url;
  const LibraryPrompts prompts = attached_program_services().library;
  const bool ok = prompts.checkin_form ? prompts.checkin_form(form, comment, publish)
                                       : application_host().check_in(form, comment, publish);
  if (!ok) return false;
  check(r.CheckIn(comment));
  if (publish) check(r.Publish());
  const int codes[] = {DAV_OP_CHECKIN, DAV_OP_PUBLISH};
  ProcessHTMLFolders(resource, codes, publish ? 2 : 1, comment);
  return true;
}

void DAVHelper::Checkout(IDAVResource* resource) {
  check(require(resource).CheckOut());
  const int code = DAV_OP_CHECKOUT;
  ProcessHTMLFolders(resource, &code, 1, {});
}

void DAVHelper::UndoCheckout(IDAVResource* resource) {
  check(require(resource).UndoCheckOut());
  const int code = DAV_OP_UNDO_CHECKOUT;
  ProcessHTMLFolders(resource, &code, 1, {});
}

void DAVHelper::Publish(IDAVResource* resource) {
  check(require(resource).Publish());
  const int code = DAV_OP_PUBLISH;
  ProcessHTMLFolders(resource, &code, 1, {});
}

std::string DAVHelper::AppendSuffix(const std::string& name, int string_id) {
  return name + dav_folder_suffix(string_id);
}

std::string DAVHelper::CombineURL(const std::string& base, const std::string& relative, int) {
  UrlComponents url;
  std::string out;
  if (url.crack(base.c_str()) != S_OK || !url.combine(relative, false, out)) return {};
  return out;
}

std::string DAVHelper::GetHTMLSubfolderURL(const std::string& page_url, int string_id) {
  const Locator page(page_url);
  return CombineURL(page_url, AppendSuffix(page.GetFile(), string_id), 0);
}

void DAVHelper::ProcessHTMLFolders(IDAVResource* resource, const int* codes, int count, const std::string& argument) {
  std::string url;
  check(require(resource).GetURL(&url));
  const std::string extension = lower(Locator(url).GetExtension());
  if (extension != "htm" && extension != "html") return;
  std::unique_ptr<IDAVResource> folder = new_resource();
  for (const int id : {522, 523}) {
    int opened = 0;
    check(folder->OpenURL(GetHTMLSubfolderURL(url, id), 0, &opened));
    bool exists = false;
    check(folder->Exists(&exists));
    if (exists) DoOps(folder.get(), codes, count, argument);
  }
}

void DAVHelper::DoOps(IDAVResource* resource, const int* codes, int count, const std::string& argument) {
  for (int i = 0; i < count; ++i) {
    switch (codes[i]) {
      case DAV_OP_CHECKIN: check(require(resource).CheckIn(argument)); break;
      case DAV_OP_CHECKOUT: check(require(resource).CheckOut()); break;
      case DAV_OP_UNDO_CHECKOUT: check(require(resource).UndoCheckOut()); break;
      case DAV_OP_PUBLISH: check(require(resource).Publish()); break;
      default: break;
    }
  }
}

// The local files are listed before anything changes on the server: a folder that cannot be
// read fails without deleting the target.
void DAVHelper::CopyDirToURL(const std::string& local_folder, const std::string& url) {
  std::vector<std::string> names;
  {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(local_folder.c_str()), ::closedir);
    if (!dir) throw DavError(HRESULT_FROM_WIN32(3), "The folder " + local_folder + " cannot be read.");
    while (const dirent* entry = ::readdir(dir.get())) {
      const std::string name = entry->d_name;
      struct stat st {};
      if (name == "." || name == ".." || ::stat((local_folder + "/" + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        continue;
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());

  std::unique_ptr<IDAVResource> target = new_resource();
  int opened = 0;
  check(target->OpenURL(url, 0, &opened));
  bool exists = false;
  check(target->Exists(&exists));
  if (exists) check(target->Delete());
  if (names.empty()) return;
  check(target->CreateCollection());
  for (const std::string& name : names) {
    std::unique_ptr<IDAVResource> file = new_resource();
    check(file->OpenURL(url + "/" + url_segment(name), 0, &opened));
    check(file->UploadFile(local_folder + "/" + name));
  }
}
