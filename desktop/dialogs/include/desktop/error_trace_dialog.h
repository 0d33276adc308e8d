// The error trace dialog over its model: the traced message and the buttons that step through
// the errors behind it; closing puts the cursor back on the traced error.
#pragma once

#include <QDialog>

namespace errortrace {
class ErrorTrace;
}
class docDocument;
class docDocumentView;
class eqRegion;
class QLabel;
class QPushButton;

namespace desk {

class CErrorTraceDlg : public QDialog {
  Q_OBJECT

 public:
  CErrorTraceDlg(errortrace::ErrorTrace& trace, QWidget* parent = nullptr);
  // However the dialog ends, the trace is closed.
  void done(int result) override;
  // The buttons' enabling from the trace.
  void update_buttons();

  QLabel* message;
  QLabel* step;
  QPushButton* first;
  QPushButton* previous;
  QPushButton* next;
  QPushButton* last;
  QPushButton* close;

 private:
  void go(int move);
  errortrace::ErrorTrace& trace_;
};

// Runs the dialog over the region's error; the view, when given, scrolls to each step.
void run_error_trace(QWidget* parent, docDocument& doc, eqRegion& region, docDocumentView* view);

}  // namespace desk
