// The graph tool windows of the program: the modeless zoom and cross-hair (trace) windows over
// their models. Each shows its model's fields and binds itself to graphs while it is active.
// The graph's mouse events change the models: both windows read their models again at idle time
// (idle-time objects of the library).
#pragma once

#include <QDialog>
#include <memory>

#include "app/sheet_core.h"
#include "desktop/idle_processing.h"
#include "graphformat/graph_tool_windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class docDocument;

namespace desk {

class ZoomToolWindow : public QDialog, public CIdleTimeEvent {
  Q_OBJECT

 public:
  // The window owns its host.
  ZoomToolWindow(std::unique_ptr<GraphToolHost> host, QWidget* parent = nullptr);
  ~ZoomToolWindow() override;

  ZoomToolModel& model() { return *model_; }
  // Shows the model's fields, layout and button states.
  void refresh();
  void OnIdleTime() override;

  QLineEdit* fields[ZoomToolModel::FIELD_COUNT] = {};
  QLabel* captions[ZoomToolModel::FIELD_COUNT] = {};
  QPushButton* zoom_button = nullptr;
  QPushButton* unzoom_button = nullptr;
  QPushButton* full_view_button = nullptr;

  void accept() override;
  void reject() override;

 protected:
  bool event(QEvent* e) override;

 private:
  std::unique_ptr<GraphToolHost> host_;
  std::unique_ptr<ZoomToolModel> model_;
  IdleProcessingUser idle_user_;
};

class CrossHairWindow : public QDialog, public CIdleTimeEvent {
  Q_OBJECT

 public:
  CrossHairWindow(std::unique_ptr<GraphToolHost> host, QWidget* parent = nullptr);
  ~CrossHairWindow() override;

  CrossHairModel& model() { return *model_; }
  void refresh();
  // The captions follow the graph's kind and the read-outs its trace point.
  void OnIdleTime() override;

  QLabel* first_caption = nullptr;
  QLabel* second_caption = nullptr;
  QLineEdit* first = nullptr;
  QLineEdit* second = nullptr;
  QPushButton* copy_first = nullptr;
  QPushButton* copy_second = nullptr;
  QCheckBox* track_data = nullptr;

 protected:
  bool event(QEvent* e) override;

 private:
  std::unique_ptr<GraphToolHost> host_;
  std::unique_ptr<CrossHairModel> model_;
  IdleProcessingUser idle_user_;
};

// Opens the zoom (or trace) window over a document's current plot, or brings the open one to
// the front; an open window of another document is closed first. One window of each kind
// exists at a time; it deletes itself when closed. `created` tells whether it is new.
QDialog* show_graph_tool_window(QWidget* parent, docDocument& document, bool zoom, bool* created = nullptr);
// The open window of a kind, or null.
QDialog* open_graph_tool_window(bool zoom);
// A key for the open trace window's cursor over the document's current plot: Left and Right the
// previous and next point, Up and Down the next and previous trace, Home and End the first and
// last point. False (the key is the editor's) without such a window or a point under the cursor.
bool trace_window_key(docDocument& document, int qt_key);

}  // namespace desk
