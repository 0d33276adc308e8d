// Opening a worksheet from a WebDAV location: the document connects a resource to the URL, takes
// the file status the server allows and works on a local copy.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "document_texts.h"
#include "platform/error_info.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_doc.h"
#include "webdav/dav_resource.h"

namespace remote_open {

// The extension of a URL's last path segment (query and fragment left out), lower case.
std::string url_extension(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) path.erase(0, slash + 1);
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only a plain extension goes into the local name.
  const bool plain = !ext.empty() && ext.size() <= 8 &&
                     std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
  return plain ? ext : std::string();
}

// A new empty file "TS....EXT" in the temporary folder, made atomically; empty when none.
std::string new_local_copy(const std::string& ext) {
  const char* dir = std::getenv("TMPDIR");
  const std::string suffix = ext.empty() ? std::string() : "." + ext;
  std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/TSXXXXXX" + suffix;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  return buffer.data();
}

}  // namespace remote_open

void CTessaryDoc::report_open_failure(HRESULT result, const std::string& url) const {
  std::string text = ts::take_error_description();
  if (text.empty()) text = "error " + std::to_string(static_cast<long>(result));
  show_warning((string_with_path(IDP_FAILED_TO_OPEN_DOC, url) + "\n" + text).c_str());
}

bool CTessaryDoc::ConnectDAV(const std::string& url, std::string& local_path) {
  dav_ = create_dav_resource();
  location_kind_ = 0;
  if (dav_ == nullptr) {
    show_warning(message_with_argument("FormatNotBuilt", url).c_str());
    return false;
  }
  int kind = 0;
  HRESULT hr = dav_->OpenURL(url, 0, &kind);
  if (FAILED(hr)) {
    report_open_failure(hr, url);
    dav_.reset();
    return false;
  }
  // A document library that wants its documents checked out and in is not served here.
  if (kind > 3) {
    show_warning(message_with_argument("RemoteLibraryNotServed", url).c_str());
    dav_.reset();
    return false;
  }
  location_kind_ = std::max(kind, 2);
  bool writable = false;
  // A failing question leaves the status as it was.
  if (SUCCEEDED(dav_->IsWritable(&writable))) file_status_ = writable ? FILE_WRITABLE : FILE_READ_ONLY;
  local_path = remote_open::new_local_copy(remote_open::url_extension(url));
  if (local_path.empty()) {
    show_warning(message_with_argument("CantOpenFile", url).c_str());
    dav_.reset();
    location_kind_ = 0;
    return false;
  }
  hr = dav_->DownloadFile(local_path);
  if (FAILED(hr)) {
    report_open_failure(hr, url);
    ::unlink(local_path.c_str());
    local_path.clear();
    dav_.reset();
    location_kind_ = 0;
    return false;
  }
  return true;
}
