// The dialogs of worksheets kept in a document library, without widgets: the label that names
// the document in the check-out and check-in questions, the check-in question's choices, and the
// check-in comment form (its validation and the values it hands back).
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "webdav/library_prompts.h"

class IDAVResource;

namespace remotedlg {

// `format` with its "%s" replaced by the URL's file name (the path after its last "/"); empty
// when the URL cannot be read.
std::string file_label(const std::string& format, const std::string& url);

// The check-in question: check in (chosen at start), undo the check-out (offered only when the
// server can undo it) or keep it checked out; the buttons are numbered as LibraryAnswer.
class CheckinDialogModel {
 public:
  explicit CheckinDialogModel(IDAVResource& resource) : resource_(resource) {}
  // Asks the resource whether its check-out can be undone; throws DavError when it cannot tell.
  void init();
  bool undo_allowed() const { return undo_allowed_; }
  int choice() const { return choice_; }
  // False (the choice unchanged) for a button that is disabled or unknown.
  bool choose(int button);

 private:
  IDAVResource& resource_;
  bool undo_allowed_ = false;
  int choice_ = LIBRARY_CHECK_IN;
};

// What the check-in form shows: its script and the values of its elements.
class CheckinFormPage {
 public:
  using Value = std::variant<bool, double, std::string>;
  virtual ~CheckinFormPage() = default;
  // The result of calling the page's script function with one boolean argument; none when the
  // call fails.
  virtual std::optional<Value> call(const std::string& function, bool argument) = 0;
  // A property of the element with that name; none when the read fails.
  virtual std::optional<Value> read(const std::string& element, const std::string& property) = 0;
};

// The names the form is read by.
inline constexpr const char* kValidateFunction = "Form_Validate";
inline constexpr const char* kSharingElement = "PKM_SharingPublic";
inline constexpr const char* kCommentElement = "PKM_CheckInComment";

// A form value as a flag or text; none when it cannot be one.
std::optional<bool> value_as_flag(const CheckinFormPage::Value& value);
std::string value_as_text(const CheckinFormPage::Value& value);

// The check-in comment form: OK is offered once the page has loaded; confirming runs the page's
// validation and, when it passes, takes the comment and the public-sharing choice.
class CheckinFormModel {
 public:
  explicit CheckinFormModel(std::string url) : url_(std::move(url)) {}
  const std::string& url() const { return url_; }
  bool ok_enabled() const { return loaded_; }
  void page_loaded() { loaded_ = true; }
  // True when the dialog closes with OK. A failed validation call or a false result keeps it
  // open with the outputs unchanged; a value that cannot be read leaves its output unchanged.
  bool confirm(CheckinFormPage& page);

  std::string comment;
  bool share_publicly = false;

 private:
  std::string url_;
  bool loaded_ = false;
};

}  // namespace remotedlg
