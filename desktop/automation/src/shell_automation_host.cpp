#include "desktop/shell_automation_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>

#include "app/busy_section.h"
#include "desktop/application_object.h"
#include "desktop/application_shell.h"
#include "desktop/automation_events.h"
#include "desktop/automation_support.h"
#include "desktop/child_frame.h"
#include "desktop/class_objects.h"
#include "desktop/document_manager.h"
#include "desktop/file_output.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "desktop/worksheet_object.h"
#include "sheetcore/message_box.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/tessary_doc.h"

namespace tsauto {

ShellAutomationHost::ShellAutomationHost(desk::ApplicationShell& shell, bool headless)
    : shell_(shell), headless_(headless) {
  // Without a window, and while a call from another program runs, no box waits for a person:
  // the call answers what the box would have said.
  shell_.host().set_unattended([headless] { return headless || automation_call_depth() > 0; });
  connect(&shell_.documents(), &CTSDocManager::documentClosing, this, [](CTessaryDoc* doc) {
    if (ts::ComPtr<CTSWorksheetObj> sheet = worksheet_object_of(doc))
      fire_application_event(kEventWorksheetClosing, static_cast<ITessaryWorksheet*>(sheet.Get()));
    worksheet_document_closing(doc);
  });
  connect(&shell_.documents(), &CTSDocManager::documentOpened, this, [](CTessaryDoc* doc) {
    if (ts::ComPtr<CTSWorksheetObj> sheet = worksheet_object_of(doc))
      fire_application_event(kEventWorksheetOpened, static_cast<ITessaryWorksheet*>(sheet.Get()));
  });
  connect(shell_.main_frame().mdi_area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { view_activated(); });
  shell_.main_frame().installEventFilter(this);
  attach_automation_host(this);
  (void)register_class_objects();
}

void ShellAutomationHost::view_activated() {
  CTessaryView* now = active_view();
  if (now == active_.data()) return;
  if (!active_.isNull())
    if (ts::ComPtr<ITessaryWindow> window = window_object_of(active_.data()))
      fire_application_event(kEventWindowDeactivated, window.Get());
  active_ = now;
  if (now != nullptr)
    if (ts::ComPtr<ITessaryWindow> window = window_object_of(now)) fire_application_event(kEventWindowActivated, window.Get());
}

bool ShellAutomationHost::eventFilter(QObject* watched, QEvent* event) {
  // The main window is closing unless a running calculation defers the close.
  if (event->type() == QEvent::Close && watched == &shell_.main_frame() && busy_counter() == 0)
    fire_application_event(kEventClosing, nullptr);
  return QObject::eventFilter(watched, event);
}

ShellAutomationHost::~ShellAutomationHost() {
  if (automation_host() == this) {
    revoke_class_objects();
    attach_automation_host(nullptr);
  }
  reset_worksheet_objects();
}

std::vector<CTessaryDoc*> ShellAutomationHost::documents() const { return shell_.documents().documents(); }

CTessaryDoc* ShellAutomationHost::new_document() { return shell_.documents().NewDocument(); }

CTessaryDoc* ShellAutomationHost::open_document(const std::string& path, std::string* problem) {
  if (path.empty()) {
    if (problem != nullptr) *problem = "No file name was given.";
    return nullptr;
  }
  const QString file = QString::fromStdString(path);
  if (!file.contains(QStringLiteral("://")) && !QFileInfo::exists(file)) {
    if (problem != nullptr) *problem = path + ": there is no such file.";
    return nullptr;
  }
  const size_t boxes = shell_.host().messages().size();
  CTessaryDoc* doc = shell_.documents().OpenDocumentFile(QString::fromStdString(path));
  if (doc == nullptr && problem != nullptr) {
    const auto& shown = shell_.host().messages();
    for (size_t i = boxes; i < shown.size(); ++i) *problem += (problem->empty() ? "" : " ") + shown[i].text;
    if (problem->empty()) *problem = "(" + path + ")";
  }
  if (headless_) shell_.host().clear_messages();
  return doc;
}

void ShellAutomationHost::close_document(CTessaryDoc* doc) {
  if (shell_.documents().holds(doc)) shell_.documents().DiscardDocument(doc);
}

bool ShellAutomationHost::ask_to_save(CTessaryDoc* doc) {
  const std::string title = doc->GetTitle().empty() ? std::string("the worksheet") : doc->GetTitle();
  const MessageAnswer answer =
      shell_.host().show_message({MessageBoxKind::yes_no, "Tessary", "Save changes to " + title + "?", false});
  return answer == MessageAnswer::yes;
}

std::vector<CTessaryView*> ShellAutomationHost::views_of(const CTessaryDoc* doc) const {
  std::vector<CTessaryView*> views;
  for (CChildFrame* frame : shell_.main_frame().frames_of(doc))
    if (frame->view() != nullptr) views.push_back(frame->view());
  return views;
}

CTessaryView* ShellAutomationHost::active_view() const {
  CChildFrame* frame = shell_.main_frame().active_child();
  return frame != nullptr ? frame->view() : nullptr;
}

QWidget* ShellAutomationHost::main_window() const { return &shell_.main_frame(); }

std::string ShellAutomationHost::title_of(CTessaryDoc* doc) {
  return shell_.main_frame().document_name(doc).toStdString();
}

bool ShellAutomationHost::print(CTessaryDoc* doc, std::string* problem) {
  const QPrinterInfo printer_info = QPrinterInfo::defaultPrinter();
  if (printer_info.isNull()) {
    if (problem != nullptr) *problem = "There is no default printer.";
    return false;
  }
  QPrinter printer(printer_info, QPrinter::HighResolution);
  std::string reason;
  const bool printed = desk::print_to_printer(*doc, printer, reason);
  if (!printed && problem != nullptr) *problem = reason;
  return printed;
}

void ShellAutomationHost::quit() {
  if (headless_) {
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return;
  }
  CMainFrame* frame = &shell_.main_frame();
  QTimer::singleShot(0, frame, [frame] { frame->close(); });
}

}  // namespace tsauto
