#include "web_folder_save.h"

#include "platform/error_info.h"
#include "sheetcore/application_host.h"
#include "web/web_page_drivers.h"
#include "webdav/dav_resource.h"

namespace desk {

bool web_save_confirmed(const std::string& url) {
  std::unique_ptr<IDAVResource> resource = create_dav_resource();
  HRESULT hr = E_POINTER;
  bool exists = false;
  if (resource != nullptr) {
    int opened = 0;
    hr = resource->OpenURL(url, 0, &opened);
    if (SUCCEEDED(hr)) hr = resource->Exists(&exists);
  }
  if (FAILED(hr)) {
    const std::string description = ts::take_error_description();
    application_host().show_message(
        {MessageBoxKind::error, {}, com_error_text(hr, description.empty() ? nullptr : description.c_str()), false});
    return false;
  }
  if (!exists) return true;
  const MessageAnswer answer = application_host().show_message(
      {MessageBoxKind::yes_no, {}, url + " already exists.\nDo you want to replace it?", false});
  return answer == MessageAnswer::yes;
}

}  // namespace desk
