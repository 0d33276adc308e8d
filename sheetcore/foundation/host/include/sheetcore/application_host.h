// What the worksheet library asks of the program around its documents, once per application:
// message boxes, the clipboard, the busy cursor and event pump, the dialogs it opens and the
// services its windows offer hosted controls. A
// window layer implements it and attaches it at start-up; without one the library runs headless
// (HeadlessApplicationHost: boxes on standard error with the answer that changes nothing, a
// clipboard in memory, no dialogs). Each document's own requests (views, undo) go to its
// DocumentHost. No window-system types: any toolkit can implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sheetcore/message_box.h"

class Clipboard;
class ComponentItemMaker;
class MediaWindowMaker;
class SiteServices;
class SpellDialogWindow;
struct HFFontDialog;
struct PageSetupDialog;
struct SaveAsChoice;
struct SaveAsRequest;
struct TabsDialogModel;

// A cursor as the busy section shows it; 0 is none.
using BusyCursor = int;
enum : BusyCursor { CALC_CURSOR = 1, CALC_CURSOR1 = 2, HELP_CURSOR = 3, ARROW_CURSOR = 4 };

// What a modal dialog answers.
enum DialogAnswer { ID_OK = 1, ID_CANCEL = 2 };

class ApplicationHost {
 public:
  virtual ~ApplicationHost() = default;

  // A warning, error or question; the user's answer.
  virtual MessageAnswer show_message(const MessageBoxRequest& box) = 0;
  // The clipboard worksheets copy to and paste from.
  virtual Clipboard& clipboard() = 0;

  // ---- busy work
  // Shows a busy cursor (0: the normal pointer) and answers the one showing before.
  virtual BusyCursor show_cursor(BusyCursor cursor) = 0;
  virtual BusyCursor shown_cursor() = 0;
  // Handles one waiting window event during long work; false when none waits.
  virtual bool pump_event() = 0;
  // The idle update of the program's windows; 0 on entering the outermost busy section.
  virtual void on_idle(long count) = 0;
  // 1 while the main window is in context-help mode.
  virtual int context_help_mode() = 0;
  // Milliseconds of a tick counter that may wrap around.
  virtual uint32_t tick_count() = 0;

  // ---- dialogs
  // The Save As box; true with the choice when the user chose OK.
  virtual bool choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) = 0;
  // The check-in box of a web folder's page; true on OK with the comment and publish choice.
  virtual bool check_in(const std::string& page_url, std::string& comment, bool& publish) = 0;
  // The page set-up box and the font box of page headers and footers, shown on their models;
  // ID_OK or ID_CANCEL.
  virtual int run_page_setup(PageSetupDialog& dialog) = 0;
  virtual int run_header_footer_font(HFFontDialog& dialog) = 0;
  // The Tabs box on its model; true on OK.
  virtual bool run_tabs_dialog(TabsDialogModel& model) = 0;

  // ---- windows inside regions; null: the library's stand-ins
  // The windows of window proxies (sheetcore/media_window.h).
  virtual MediaWindowMaker* media_windows() = 0;
  // The items of hosted components (sheetmath/component_item.h).
  virtual ComponentItemMaker* component_items() = 0;
  // The spell-check dialog's window; null: none (a check then stops at its first wrong word).
  virtual SpellDialogWindow* spell_dialog_window() { return nullptr; }

  // ---- hosted controls
  // The services the program's windows offer controls beyond their site (sheetcore/site_services.h);
  // null: none.
  virtual SiteServices* site_services() { return nullptr; }
};

// The library's default: nobody answers. Programs and tests derive from it to answer some
// requests and keep the headless answer for the rest.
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
  void on_idle(long) override {}
  int context_help_mode() override { return 0; }
  uint32_t tick_count() override;
  bool choose_save_as(const SaveAsRequest&, SaveAsChoice&) override { return false; }
  bool check_in(const std::string&, std::string&, bool&) override { return false; }
  int run_page_setup(PageSetupDialog&) override { return ID_CANCEL; }
  int run_header_footer_font(HFFontDialog&) override { return ID_CANCEL; }
  bool run_tabs_dialog(TabsDialogModel&) override { return false; }
  MediaWindowMaker* media_windows() override { return nullptr; }
  ComponentItemMaker* component_items() override { return nullptr; }
  // Empty until the program (or a test) offers services in it.
  SiteServices* site_services() override { return site_services_.get(); }

 private:
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<SiteServices> site_services_;
  BusyCursor cursor_ = ARROW_CURSOR;
};

// Attaches the program's host (not owned: it stays attached until replaced or detached with
// null, which goes back to the library's headless host) and answers the one attached before.
ApplicationHost* attach_application_host(ApplicationHost* host);
// The attached host; null when the library runs headless.
ApplicationHost* attached_application_host();
// The attached host, else the library's headless one.
ApplicationHost& application_host();

// Attaches a host for a scope and puts the one before back at its end.
class ScopedApplicationHost {
 public:
  explicit ScopedApplicationHost(ApplicationHost& host) : previous_(attach_application_host(&host)) {}
  ~ScopedApplicationHost() { attach_application_host(previous_); }
  ScopedApplicationHost(const ScopedApplicationHost&) = delete;
  ScopedApplicationHost& operator=(const ScopedApplicationHost&) = delete;

 private:
  ApplicationHost* previous_;
};
