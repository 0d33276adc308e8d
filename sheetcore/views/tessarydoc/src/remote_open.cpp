// Opening a worksheet from a WebDAV location: the document connects a resource to the URL, takes
// the file status the server allows and works on a local copy.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "document_texts.h"
#include "locators/locator_helpers.h"
#include "platform/error_info.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/tessary_app.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"
#include "webdav/library_prompts.h"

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
  return temp_file_name_with_extension(make_temp_file_name("TS"), ext);
}

// A script's call is running: no dialog is shown.
bool automated() { return AutomationFlag::m_lCallCount > 0; }

}  // namespace remote_open

void CTessaryDoc::report_open_failure(HRESULT result, const std::string& url) const {
  std::string text = ts::take_error_description();
  if (text.empty()) text = "error " + std::to_string(static_cast<long>(result));
  show_warning((string_with_path(IDP_FAILED_TO_OPEN_DOC, url) + "\n" + text).c_str());
}

bool CTessaryDoc::ConnectDAV(const std::string& url, std::string& local_path) {
  dav_ = create_dav_resource();
  location_kind_ = 0;
  library_asked_ = false;
  checked_out_to_me_ = false;
  if (dav_ == nullptr) {
    show_warning(message_with_argument("FormatNotBuilt", dav_url_without_credentials(url)).c_str());
    return false;
  }
  const auto fail = [&](HRESULT result) {
    report_open_failure(result, dav_url_without_credentials(url));
    dav_.reset();
    location_kind_ = 0;
    return false;
  };
  int kind = 0;
  HRESULT hr = dav_->OpenURL(url, DAV_OPEN_ASK_KIND, &kind);
  if (FAILED(hr)) return fail(hr);
  location_kind_ = std::max(kind, 2);
  if (location_kind_ > 3) {
    bool needs_checkout = false;
    hr = dav_->CheckoutState(DAV_NEEDS_CHECKOUT, &needs_checkout);
    if (FAILED(hr)) return fail(hr);
    if (needs_checkout) {
      library_asked_ = true;
      const int answer = ask_library_checkout();
      if (answer == LIBRARY_CANCEL) {
        // The place is remembered even though the worksheet does not open.
        SetPathName(url, true);
        dav_.reset();
        location_kind_ = 0;
        return false;
      }
      file_status_ = FILE_READ_ONLY;
      if (answer == LIBRARY_CHECK_OUT) {
        try {
          DAVHelper::Checkout(dav_.get());
        } catch (const DavError& e) {
          ts::set_error_info(e.hr, e.what());
          return fail(e.hr);
        }
        file_status_ = FILE_WRITABLE;
      }
    } else {
      bool checked_out = false;
      hr = dav_->CheckoutState(DAV_CHECKED_OUT, &checked_out);
      if (FAILED(hr)) return fail(hr);
      file_status_ = checked_out ? FILE_WRITABLE : FILE_READ_ONLY;
    }
    // What File Check In and Check Out offer.
    bool mine = false;
    if (SUCCEEDED(dav_->IsCheckedOutToMe(&mine))) checked_out_to_me_ = mine;
    ts::take_error_description();
  } else {
    bool writable = false;
    // A failing question leaves the status as it was.
    if (SUCCEEDED(dav_->IsWritable(&writable))) file_status_ = writable ? FILE_WRITABLE : FILE_READ_ONLY;
    ts::take_error_description();
  }
  local_path = remote_open::new_local_copy(remote_open::url_extension(url));
  if (local_path.empty()) {
    show_warning(message_with_argument("CantOpenFile", dav_url_without_credentials(url)).c_str());
    dav_.reset();
    location_kind_ = 0;
    return false;
  }
  hr = dav_->DownloadFile(local_path);
  if (FAILED(hr)) {
    ::unlink(local_path.c_str());
    local_path.clear();
    return fail(hr);
  }
  return true;
}

int CTessaryDoc::ask_library_checkout() const {
  // Embedded, served to a container or driven by a script: nobody is asked.
  const LibraryPrompts prompts = attached_program_services().library;
  if (!prompts.checkout || CTessaryApp::instance().run_embedded() || remote_open::automated())
    return LIBRARY_OPEN_READ_ONLY;
  std::string url;
  if (dav_ == nullptr || FAILED(dav_->GetURL(&url))) url = path_name_;
  return prompts.checkout(url);
}

bool CTessaryDoc::settle_library_checkout() {
  if (location_kind_ <= 3 || dav_ == nullptr) return true;
  const LibraryPrompts prompts = attached_program_services().library;
  try {
    bool mine = false;
    const HRESULT hr = dav_->IsCheckedOutToMe(&mine);
    if (FAILED(hr)) {
      std::string text = ts::take_error_description();
      throw DavError(hr, text.empty() ? "The WebDAV operation failed." : text);
    }
    if (!mine) return true;
    // Without anyone to ask, the check-out stays.
    if (!prompts.checkin || remote_open::automated()) return true;
    std::string url;
    if (FAILED(dav_->GetURL(&url))) url = path_name_;
    switch (prompts.checkin(url, *dav_)) {
      case LIBRARY_CHECK_IN:
        // A cancelled comment keeps the worksheet open.
        if (!DAVHelper::Checkin(dav_.get())) return false;
        checked_out_to_me_ = false;
        return true;
      case LIBRARY_UNDO_CHECKOUT:
        DAVHelper::UndoCheckout(dav_.get());
        checked_out_to_me_ = false;
        return true;
      case LIBRARY_KEEP_CHECKED_OUT: return true;
      default: return false;
    }
  } catch (const DavError& e) {
    ts::set_error_info(e.hr, e.what());
    show_com_error(e.hr, path_name_);
    return false;
  }
}

void CTessaryDoc::release_remote_lock() {
  if (location_kind_ <= 1 || dav_ == nullptr) return;
  bool locked = false;
  if (SUCCEEDED(dav_->IsLocked(&locked)) && locked) dav_->Unlock();
  ts::take_error_description();
}
