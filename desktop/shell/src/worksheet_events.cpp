#include "desktop/worksheet_events.h"

#include <QWidget>

#include "desktop/document_manager.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/location_parts.h"
#include "desktop/popup_windows.h"
#include "desktop/shadow_view.h"
#include "desktop/tessary_view.h"
#include "sheetcore/application_host.h"
#include "sheetcore/tessary_doc.h"

namespace desk {
namespace {

bool same_text_nocase(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

void events_error_box(const std::string& text) {
  application_host().show_message({MessageBoxKind::error, "Tessary", text, false});
}

}  // namespace

WorksheetEvents::WorksheetEvents(CTSDocManager& documents, QWidget* main_window)
    : QObject(main_window), docs_(documents), popups_(new CPopupWindows(this)) {
  popups_->set_main_window(main_window);
  // The popup's own worksheet raises requests too.
  connect(popups_, &CPopupWindows::popupShown, this, [this](CTessaryDoc*) {
    if (CPopupFrame* frame = popups_->current_frame(); frame != nullptr && frame->view() != nullptr)
      connect_view(frame->view());
  });
}

WorksheetEvents::~WorksheetEvents() = default;

void WorksheetEvents::connect_view(CTessaryView* view) {
  if (view == nullptr || view->property("tessary-events").toBool()) return;
  view->setProperty("tessary-events", true);
  HyperlinkActions& links = view->hyperlinks();
  connect(&links, &HyperlinkActions::openWorksheetRequested, this, [this](const QString& path) { open_location(path); });
  popups_->serve_view(view);
}

CTessaryDoc* WorksheetEvents::open_location(const QString& location) {
  const LocationParts parts = split_location(location.toStdString());
  if (same_text_nocase(parts.extension, "hbk")) {
    events_error_box("The e-book " + parts.location + " cannot be opened: this program opens worksheets only.");
    return nullptr;
  }
  return docs_.OpenDocumentFile(QString::fromStdString(parts.location));
}

bool WorksheetEvents::show_popup(const QString& path, QPoint position, const CTessaryDoc* source) {
  return popups_->show_for(path, position, source);
}

void WorksheetEvents::destroy_popup() { popups_->destroy_popup(); }

}  // namespace desk
