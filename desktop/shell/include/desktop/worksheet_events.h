// What the program does with the requests a worksheet window raises: links to other worksheets
// open them, popup regions show their worksheet in the popup window (a request from the popup's
// own worksheet is ignored), and the popup closes on request. The view asks the user before
// anything outside the program starts; this side only opens worksheets.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class CPopupWindows;
class CTSDocManager;
class CTessaryDoc;
class CTessaryView;
class QWidget;

namespace desk {

class WorksheetEvents : public QObject {
  Q_OBJECT

 public:
  WorksheetEvents(CTSDocManager& documents, QWidget* main_window);
  ~WorksheetEvents() override;

  // Connects a worksheet window's requests (each view once).
  void connect_view(CTessaryView* view);

  // A link to a worksheet: opened (or brought to the front); an e-book cannot be opened here.
  CTessaryDoc* open_location(const QString& location);
  // A popup of the worksheet at `path` near `position`, unless `source` is the popup's own
  // worksheet. False when nothing was shown (a worksheet that cannot be read has had its box from the reading).
  bool show_popup(const QString& path, QPoint position, const CTessaryDoc* source);
  void destroy_popup();
  CPopupWindows& popups() { return *popups_; }

 private:
  CTSDocManager& docs_;
  CPopupWindows* popups_;
};

}  // namespace desk
