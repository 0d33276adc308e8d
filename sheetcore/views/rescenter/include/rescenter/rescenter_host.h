// What the resource centre asks of its window: questions and messages by string number, the
// annotation-save question, a file name, the HTML view, the page view's scroll position, and
// places outside the book (opened only with the user's consent). Headless defaults answer as
// a user who declines.
#pragma once

#include <string>

namespace rc {

// Answers of questions (the message-box results).
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7, kSaveAllAnswer = 1550, kDiscardAllAnswer = 1000 };
enum class Buttons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class Icon { information, question, warning, error };


class ResourceCenterHost {
 public:
  virtual ~ResourceCenterHost() = default;
  // Shows the text of string `id` (rescenter_string) with the application title as caption.
  virtual int message_box(unsigned id, Buttons buttons, Icon icon);
  // The annotation-save question for the page shown: IDOK save it, IDNO leave it unsaved,
  // IDCANCEL stop, kSaveAllAnswer save every changed page, kDiscardAllAnswer give them all up.
  virtual int ask_annotation_save(const std::string& page_title);
  // A worksheet file to save to, proposing `proposed`; empty when the user cancels.
  virtual std::string browse_for_worksheet(const std::string& proposed);
  // Shows a local HTML page in the HTML view; false when it cannot.
  virtual bool show_html(const std::string& path);
  virtual void show_page_view() {}
  virtual void get_scroll_position(int& x, int& y) { x = y = 0; }
  virtual void set_scroll_position(int, int) {}
  virtual void title_changed(const std::string&) {}
  virtual void update_views() {}
  // Opens a place outside the book (a web address, a file of another program) after asking
  // the user; true when it was opened.
  virtual bool open_outside(const std::string& place);
};

// The shared headless host.
ResourceCenterHost& headless_rescenter_host();

}  // namespace rc
