#include "sheetdialogs/remote_document_dialogs.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "platform/error_info.h"
#include "values/file_paths.h"
#include "webdav/dav_helper.h"
#include "webdav/dav_resource.h"
#include "webdav/library_prompts.h"

namespace remotedlg {

std::string file_label(const std::string& format, const std::string& url) {
  UrlComponents parts;
  if (parts.crack(url.c_str()) != S_OK) return {};
  const std::string& path = parts.path();
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string out = format;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, name);
  return out;
}

void CheckinDialogModel::init() {
  choice_ = LIBRARY_CHECK_IN;
  bool undo = false;
  const HRESULT hr = resource_.CheckoutState(DAV_CAN_UNDO_CHECKOUT, &undo);
  if (FAILED(hr)) {
    std::string text = ts::take_error_description();
    throw DavError(hr, text.empty() ? "The WebDAV operation failed." : text);
  }
  undo_allowed_ = undo;
}

bool CheckinDialogModel::choose(int button) {
  if (button != LIBRARY_CHECK_IN && button != LIBRARY_UNDO_CHECKOUT && button != LIBRARY_KEEP_CHECKED_OUT) return false;
  if (button == LIBRARY_UNDO_CHECKOUT && !undo_allowed_) return false;
  choice_ = button;
  return true;
}

std::optional<bool> value_as_flag(const CheckinFormPage::Value& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  if (const double* number = std::get_if<double>(&value)) return *number != 0;
  const std::string& text = std::get<std::string>(value);
  if (::strcasecmp(text.c_str(), "true") == 0) return true;
  if (::strcasecmp(text.c_str(), "false") == 0) return false;
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (text.empty() || end == nullptr || *end != '\0') return std::nullopt;
  return number != 0;
}

std::string value_as_text(const CheckinFormPage::Value& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (const double* number = std::get_if<double>(&value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", *number);
    return text;
  }
  return std::get<std::string>(value);
}

bool CheckinFormModel::confirm(CheckinFormPage& page) {
  const std::optional<CheckinFormPage::Value> valid = page.call(kValidateFunction, true);
  if (!valid) return false;
  const std::optional<bool> passed = value_as_flag(*valid);
  if (!passed || !*passed) return false;
  if (const auto sharing = page.read(kSharingElement, "checked")) {
    if (const std::optional<bool> flag = value_as_flag(*sharing)) share_publicly = *flag;
  }
  if (const auto text = page.read(kCommentElement, "value")) comment = value_as_text(*text);
  return true;
}

}  // namespace remotedlg
