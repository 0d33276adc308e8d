// The optimised result's popup window: the worksheet an equation hands over is shown read-only
// in the program's popup window, a third of the screen from its top-left corner, and closed on
// request. Closing it by hand tells the worksheet library, so that a new result does not open it
// again. Requests are carried out from the event loop, never inside a calculation.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSize>

#include "sheetmath/optimized_result.h"

class CPopupFrame;
class CPopupWindows;

namespace desk {

class OptimizedResultPopupWindows final : public QObject, public OptimizedResultListener {
  Q_OBJECT

 public:
  // Listens while it lives; the popups outlive it.
  explicit OptimizedResultPopupWindows(CPopupWindows& popups, QObject* parent = nullptr);
  ~OptimizedResultPopupWindows() override;

  void show_optimized_result(const OptimizedResultPopup& popup) override;
  void close_optimized_result() override;

 private:
  void show_now(const QByteArray& worksheet, QSize least);
  void close_now();

  CPopupWindows& popups_;
  QPointer<CPopupFrame> shown_;
};

// The program's listener over its popup windows (one for the process).
void install_optimized_result_popup(CPopupWindows& popups);

}  // namespace desk
