// The hyperlink dialog without widgets. It edits the link of the current region (or of the text
// at the insertion point), or makes a new one over the text selection or the whole region: a
// target (a worksheet, e-book, any file, or a web page, with an optional "#anchor"), kept
// relative to the worksheet when asked, the status-line text and the pop-up choice.
#pragma once

#include <string>

#include "locators/locator.h"

class docDocument;
class docRegion;
class docRegionAttribute;

namespace linkdlg {

// "http:" or "https:" in any case.
bool is_web_target(const std::string& text);
// Not a drive path ("c:...") nor a network path ("\\..."); a leading "/" is absolute too.
bool is_relative_path(const std::string& text);
// Drops the "./" (or ".\") a relative path is written with.
std::string strip_dot_prefix(const std::string& text);
// Web targets; otherwise at most one colon, as a drive's, and two backslashes only at the start.
// A refused target's message is the target, a line break and the reason.
bool check_link_target(const std::string& text, std::string* message = nullptr);

}  // namespace linkdlg

class HyperlinkModel {
 public:
  enum class Close { ok, cancelled, stay };

  // Finds the link being edited in the document's current region (a null document: nothing).
  explicit HyperlinkModel(docDocument* doc);

  std::string target;
  std::string status_text;
  bool relative = false;
  bool popup = false;

  // An existing link is edited: the title says so and the link can be removed.
  bool editing() const { return editing_; }
  std::string title() const;
  // Relative targets need a worksheet with a file.
  bool relative_enabled() const { return !document_location_.empty(); }

  // The relative box changed (to `relative`): the target follows when it can.
  void on_relative();
  // A file chosen by browsing becomes the target (relative when the box is checked).
  void browsed(const std::string& path);
  // OK: stores the link; `stay` with the message when the target is refused.
  Close ok(std::string& message);
  // Removes the link being edited.
  Close remove_link();

 private:
  std::string relative_to_document(const std::string& absolute) const;
  docDocument* doc_ = nullptr;
  docRegion* region_ = nullptr;
  docRegionAttribute* attribute_ = nullptr;
  bool editing_ = false;
  Locator document_location_;
};
