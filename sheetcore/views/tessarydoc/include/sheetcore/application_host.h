// What the worksheet library asks of the program around its documents, once per application:
// message boxes, the clipboard, the busy cursor and the dialogs it opens. A window layer
// implements it and attaches it at start-up; without one the library runs headless
// (HeadlessApplicationHost: boxes on standard error with the answer that changes nothing, a
// clipboard in memory, no dialogs). Each document's own requests (views, undo) go to its
// DocumentHost. No window-system types: any toolkit can implement it.
#pragma once

#include <memory>
#include <string>

#include "app/busy_section.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/save_as_box.h"

class Clipboard;
struct HFFontDialog;
struct PageSetupDialog;

class ApplicationHost {
 public:
  virtual ~ApplicationHost() = default;

  // A warning, error or question; the user's answer.
  virtual MessageAnswer show_message(const MessageBoxRequest& box) = 0;
  // The clipboard worksheets copy to and paste from.
  virtual Clipboard& clipboard() = 0;
  // Shows a busy cursor (0: the normal pointer) and answers the one showing before.
  virtual BusyCursor show_cursor(BusyCursor cursor) = 0;
  virtual BusyCursor shown_cursor() = 0;
  // Handles one waiting window event during long work; false when none waits.
  virtual bool pump_event() = 0;
  // The Save As box; true with the choice when the user chose OK.
  virtual bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) = 0;
  // The check-in box of a web folder's page; true on OK with the comment and publish choice.
  virtual bool check_in(const std::string& page_url, std::string& comment, bool& publish) = 0;
  // The page set-up box and the font box of page headers and footers, shown on their models;
  // ID_OK or ID_CANCEL.
  virtual int run_page_setup(PageSetupDialog& dialog) = 0;
  virtual int run_header_footer_font(HFFontDialog& dialog) = 0;
};

class HeadlessApplicationHost : public ApplicationHost {
 public:
  HeadlessApplicationHost();
  ~HeadlessApplicationHost() override;
  HeadlessApplicationHost(const HeadlessApplicationHost&) = delete;
  HeadlessApplicationHost& operator=(const HeadlessApplicationHost&) = delete;
  MessageAnswer show_message(const MessageBoxRequest& box) override { return show_headless(box); }
  Clipboard& clipboard() override;
  BusyCursor show_cursor(BusyCursor cursor) override;
  BusyCursor shown_cursor() override { return cursor_; }
  bool pump_event() override { return false; }
  bool choose_save_as(const SaveAsRequest&, SaveAsChoice&) override { return false; }
  bool check_in(const std::string&, std::string&, bool&) override { return false; }
  int run_page_setup(PageSetupDialog&) override;
  int run_header_footer_font(HFFontDialog&) override;

 private:
  std::unique_ptr<Clipboard> clipboard_;
  BusyCursor cursor_ = ARROW_CURSOR;
};

// Attaches the program's host (not owned: it stays attached until replaced or detached with
// null, which goes back to the library's headless defaults).
void attach_application_host(ApplicationHost* host);
// The attached host, else the library's headless one.
ApplicationHost& application_host();
