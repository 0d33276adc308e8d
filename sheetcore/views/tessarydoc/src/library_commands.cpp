// File Check In and Check Out of a worksheet kept in a document library.
#include <unistd.h>

#include <memory>
#include <string>

#include "document_texts.h"
#include "platform/error_info.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_files.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"

namespace library_commands {

bool script_call_running() { return AutomationFlag::m_lCallCount > 0; }

// The server's answer to a yes/no question; false when it fails.
template <class Question>
bool answer_of(IDAVResource* resource, Question question) {
  if (resource == nullptr) return false;
  bool answer = false;
  const HRESULT hr = question(*resource, &answer);
  ts::take_error_description();
  return SUCCEEDED(hr) && answer;
}

// A failed library operation, named with the worksheet's place; no box during a script's call.
void report_failure(const DavError& e, const std::string& url) {
  if (script_call_running()) return;
  show_warning((dav_url_without_credentials(url) + ": " + e.what()).c_str());
}

}  // namespace library_commands

bool CTessaryDoc::OnFileCheckin() {
  if (!can_check_in()) return false;
  if (IsModified() && !DoFileSave()) return false;
  try {
    // A cancelled comment checks nothing in: the worksheet stays writable.
    if (!DAVHelper::Checkin(dav_.get())) return false;
  } catch (const DavError& e) {
    library_commands::report_failure(e, path_name_);
    return false;
  }
  file_status_ = FILE_READ_ONLY;
  checked_out_to_me_ = false;
  return true;
}

bool CTessaryDoc::OnFileCheckout() {
  if (!can_check_out()) return false;
  if (IsModified()) {
    if (library_commands::script_call_running()) return false;
    if (ask_ok_cancel(string_with_path(IDS_CHECKOUT_DISCARDS_CHANGES, path_name_).c_str()) != 1) return false;
  }
  try {
    DAVHelper::Checkout(dav_.get());
  } catch (const DavError& e) {
    library_commands::report_failure(e, path_name_);
    return false;
  }
  // Read again from the server under the same windows; what was open stays at hand until the
  // new copy is in.
  std::unique_ptr<IDAVResource> old_resource = std::move(dav_);
  std::unique_ptr<PosixFile> old_copy = std::move(held_);
  const int old_kind = location_kind_;
  const int old_status = file_status_;
  const std::string old_name = path_name_;
  // The resource's address keeps any credentials that the shown name leaves out.
  std::string url;
  if (FAILED(old_resource->GetURL(&url)) || url.empty()) url = path_name_;
  ts::take_error_description();
  if (OnOpenDocument(url.c_str())) {
    if (old_copy != nullptr) {
      const std::string path = old_copy->path();
      old_copy.reset();
      ::unlink(path.c_str());
    }
    return true;
  }
  // The worksheet keeps its old copy; one emptied by the failed read shows that copy again.
  CloseFile();
  dav_ = std::move(old_resource);
  held_ = std::move(old_copy);
  location_kind_ = old_kind;
  file_status_ = old_status;
  if (held_ != nullptr && IsEmpty()) {
    const std::string path = held_->path();
    framework_open(path);
  }
  // The server holds the check-out now: the copy may be saved back.
  checked_out_to_me_ = true;
  if (library_commands::answer_of(dav_.get(), [](IDAVResource& r, bool* a) { return r.CheckoutState(DAV_CHECKED_OUT, a); }))
    file_status_ = FILE_WRITABLE;
  SetPathName(old_name, false);
  return false;
}
