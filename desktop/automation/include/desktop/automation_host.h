// What the automation objects ask of the running program: its documents, their windows, the
// main window, printing and ending. The program's shell implements it; one host serves the
// process at a time.
#pragma once

#include <string>
#include <vector>

#include "platform/hresult.h"

class CTessaryDoc;
class CTessaryView;
class QWidget;

namespace tsauto {

class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // The open worksheets, oldest first.
  virtual std::vector<CTessaryDoc*> documents() const = 0;
  // A new untitled worksheet; null when none can be made.
  virtual CTessaryDoc* new_document() = 0;
  // Opens a worksheet file, or finds the document that holds it already. Null with the
  // reason in `problem` when it does not open; no box waits for a person.
  virtual CTessaryDoc* open_document(const std::string& path, std::string* problem) = 0;
  // Closes the worksheet without asking.
  virtual void close_document(CTessaryDoc* doc) = 0;
  // Asks whether to save the changes of the worksheet; true for Yes.
  virtual bool ask_to_save(CTessaryDoc* doc) = 0;
  // The windows of a worksheet in their order, and the active window (null: none).
  virtual std::vector<CTessaryView*> views_of(const CTessaryDoc* doc) const = 0;
  virtual CTessaryView* active_view() const = 0;
  // The program's main window (null before it exists).
  virtual QWidget* main_window() const = 0;
  // Prints the whole worksheet on the default printer; the reason in `problem` on failure.
  virtual bool print(CTessaryDoc* doc, std::string* problem) = 0;
  // Ends the program once the current call has returned.
  virtual void quit() = 0;
  // Whether no person answers dialogs (the program runs without a window for scripts).
  virtual bool headless() const { return false; }
  // The worksheet's title as its windows show it (a new worksheet's is "Untitled-N").
  virtual std::string title_of(CTessaryDoc* doc);
};

// The process's host; null while none is attached.
AutomationHost* automation_host();
void attach_automation_host(AutomationHost* host);

}  // namespace tsauto
