// The worksheet view widget: one window onto a document over one core view record
// (docDocumentView). It paints through the graphics context's Qt binding (the code that prints),
// keeps its scroll bars in step with the record's scroll state, turns mouse, wheel, key, focus and
// context-menu events into the record's entry points, and pumps the engine's notices from the
// record's queue so answers show as they arrive. No exception leaves an event handler: the guard
// shows the message through the application host. The logic lives in the record; this class only
// routes.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <memory>

class CTessaryDoc;
class docDocumentView;
class QMenu;
class QTimer;
class CommandTarget;

namespace desk {
class WindowDocumentHost;
}

class CTessaryView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The view of `doc` (not owned; the document must outlive its views). The first view of a
  // document attaches the windows' document host to it; the last one detaches it.
  explicit CTessaryView(CTessaryDoc* doc, QWidget* parent = nullptr);
  ~CTessaryView() override;
  CTessaryView(const CTessaryView&) = delete;
  CTessaryView& operator=(const CTessaryView&) = delete;

  CTessaryDoc* document() const { return doc_; }
  docDocumentView& core_view() { return *core_; }
  const docDocumentView& core_view() const { return *core_; }

  // The zoom percentage, kept within 25..400 (the record repaints).
  int zoom() const;
  void set_zoom(int percent);
  // Sets the scroll bars from the record's scroll state and repaints.
  void refresh();
  // The read-only popup form refuses edits.
  virtual bool read_only() const { return false; }
  // Where application-level commands of the context menu go (not owned; null: none).
  void set_command_target(CommandTarget* target) { target_ = target; }
  CommandTarget* command_target() const { return target_; }
  // The context menu for a window point, built from the command table (null when the view
  // offers none, as the read-only form).
  virtual std::unique_ptr<QMenu> make_context_menu(const QPoint& window_point);
  // Handles the engine's posted notices now; answers how many it handled.
  int pump_notices();

  // The view the user worked in last (null when none is open).
  static CTessaryView* active_view();

 signals:
  void statusTextChanged(const QString& text);
  void pageChanged(int page);
  void zoomChanged(int percent);

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  friend class desk::WindowDocumentHost;
  void sync_bars_from_record();
  void after_record_change();
  void emit_status();

  CTessaryDoc* doc_;
  std::unique_ptr<docDocumentView> core_;
  CommandTarget* target_ = nullptr;
  QTimer* notice_timer_ = nullptr;
  bool syncing_bars_ = false;
  int last_page_ = 0;
  // The press in progress: 0 none, 1 selecting, 2 stretching.
  int drag_kind_ = 0;
};
