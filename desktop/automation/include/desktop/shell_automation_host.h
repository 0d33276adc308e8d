// The automation host over the program's application shell: its document manager, main frame
// and worksheet windows. Without a window (`tessary --automation`) no box waits for a person:
// each is answered as a program without a person answers it, and its text becomes the reason a
// failing call gives.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "desktop/automation_host.h"
#include "desktop/tessary_view.h"

namespace desk {
class ApplicationShell;
}

namespace tsauto {

class ShellAutomationHost final : public QObject, public AutomationHost {
 public:
  // Attaches itself as the process's host for its life. `headless`: no person answers boxes.
  ShellAutomationHost(desk::ApplicationShell& shell, bool headless);
  ~ShellAutomationHost() override;

  std::vector<CTessaryDoc*> documents() const override;
  CTessaryDoc* new_document() override;
  CTessaryDoc* open_document(const std::string& path, std::string* problem) override;
  void close_document(CTessaryDoc* doc) override;
  bool ask_to_save(CTessaryDoc* doc) override;
  std::vector<CTessaryView*> views_of(const CTessaryDoc* doc) const override;
  CTessaryView* active_view() const override;
  QWidget* main_window() const override;
  bool print(CTessaryDoc* doc, std::string* problem) override;
  void quit() override;
  bool headless() const override { return headless_; }
  std::string title_of(CTessaryDoc* doc) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  desk::ApplicationShell& shell_;
  // Tells the window events when the active worksheet window changes.
  void view_activated();

  bool headless_;
  QPointer<CTessaryView> active_;
};

}  // namespace tsauto
