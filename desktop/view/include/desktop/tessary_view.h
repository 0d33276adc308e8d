// The worksheet view widget: one window onto a document over one core view record
// (docDocumentView). It paints through the graphics context's Qt binding (the code that prints),
// keeps its scroll bars in step with the record's scroll state, and turns mouse, wheel, key,
// focus and context-menu events into the record's entry points. When to draw and show is the
// record's frame state: the widget tells it what happened and carries out what it says (take the
// answers waiting, show what was drawn), waking at the time it asks for. No exception leaves an
// event handler: the guard shows the message through the application host. The logic lives in
// the record; this class only routes.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <memory>
#include <string>

#include "desktop/control_forwarding.h"
#include "desktop/view_display.h"
#include "sheetcore/frame_state.h"

class CTessaryDoc;
class docDocumentView;
class docRegionAttribute;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QMenu;

namespace desk {
class CommandTarget;
class FrameWake;
class IdleHeapGiveBack;
struct CommandContext;
class HostedControlDrop;
class HyperlinkActions;
class ViewDropTarget;
class WindowDocumentHost;
}  // namespace desk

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

  // The zoom percentage, kept within 25..400.
  int zoom() const;
  void set_zoom(int percent);
  // Sets the scroll bars from the record's scroll state and repaints.
  void refresh();
  // The page of the document cursor, as the status bar shows it.
  int page() const;
  // The size of a window that shows the whole worksheet (pop-up windows size themselves by it).
  QSize document_extents() const;
  // Whether a drag that left the window keeps scrolling it.
  bool auto_scrolling() const;

  // The read-only popup form refuses edits.
  virtual bool read_only() const { return false; }
  // Whether the view carries out a command of the table (the read-only form refuses edits).
  virtual bool accepts_command(int id) const;

  // Where application-level commands of the context menu go (not owned; null: none).
  void set_command_target(desk::CommandTarget* target) { target_ = target; }
  desk::CommandTarget* command_target() const { return target_; }
  // The context the table's commands run in from this view: its document, record and target.
  desk::CommandContext command_context();
  // The context menu for a window point, built from the command table for the place of the
  // click, without the commands the view refuses (null when none is left).
  virtual std::unique_ptr<QMenu> make_context_menu(const QPoint& window_point);
  // What the worksheet's hyperlinks and region actions ask of the program (signals to the
  // shell; consent asked before anything outside starts).
  desk::HyperlinkActions& hyperlinks() { return *hyperlinks_; }
  // Carries out the current region's hyperlink; false when it has none.
  bool follow_current_link();
  // Carries out a region attribute of any kind (an e-book's links and browsing commands too);
  // false when it asks for nothing this window does.
  bool carry_out_attribute(const docRegionAttribute& attribute);

  // Takes a turn of the document's answer cycle now: the engine notices waiting are handled
  // within the turn's time; answers how many were handled.
  int pump_notices();
  // The document asked for a frame (its host, for damage or answers waiting).
  void frame_wanted();
  // Asks the answer cycle for the answers of the visible part; a frame takes them when no
  // calculation runs. The first paint asks; a view that shows another worksheet asks again.
  void ask_for_answers();
  // Whether a walk of the answer cycle is still wanted (a calculation running delays it).
  bool answers_pending() const;
  // Whether changes wait for a later frame to be shown (a calculation shows once a frame).
  bool frame_pending() const;
  // Whether something drawn waits to be shown: a scroll's answers, a frame, a paint asked for.
  bool showing_pending() const;
  // What data dragged over the view would do, and its drop.
  desk::ViewDropTarget& drop_target() { return *drop_target_; }
  // Drags over a hosted control that takes drops.
  desk::HostedControlDrop& hosted_drop() { return *hosted_drop_; }
  // The pointer for what a press at a window point would do (drag, stretch, follow a link).
  void set_drag_selection(const QPoint& window_point);
  // The text of the link last under the pointer.
  const std::string& link_text() const { return link_text_; }

 Q_SIGNALS:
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
  void keyReleaseEvent(QKeyEvent* e) override;
  // Composed text (dead keys, input methods): each committed character goes in as typed.
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // Edits a read-only form refuses: typed keys.
  virtual bool refuses_keys() const { return false; }

 private:
  // Whether a right double click starts the e-book's action: an e-book page, not a hosted
  // control, and a plot only when it carries an e-book action.
  bool starts_handbook_action() const;
  void on_bar_action(bool vertical, int action);
  void on_bar_value(bool vertical, int value);
  void sync_bars_from_record();
  // After the record changed: the bars, the answers of a new part asked for, the page and status
  // told; after_record_change also wants a frame.
  void note_record_change();
  void after_record_change();
  void interrupt_after_asking();
  // The typed characters, one key code each, to the view record.
  void send_typed(const QList<uint>& typed);
  void drag_to(const QPoint& p);
  // The drags run from the document so far (a press that runs one ends with it).
  int drags_run() const;
  // A mouse message for the hosted control at the window point (or the one holding the mouse);
  // true when a control took it.
  bool mouse_to_control(unsigned message, const QMouseEvent& e);
  // A key press for the hosted control holding the keyboard: the key, then its typed characters.
  bool key_to_control(const QKeyEvent& e);
  void stop_auto_scroll();
  // A frame: what the frame state says is carried out now, or the wake-up set for its time.
  void run_frame();
  // Sets the wake-up for what the frame state says next (none when nothing is to be done).
  void arm_frame();
  // Takes the frame the frame state asked for (the answers waiting first when `act` says so) and
  // shows in the window what the record drew into its client image since it was last shown: the
  // image's moved pixels moved on the screen, the rectangles drawn asked to be painted.
  void show_changes(FrameState::Act act);
  // After the record drew: when pictures far from the view went, the heap's free pages go once
  // the window is idle.
  void note_dropped_drawings();

  CTessaryDoc* doc_;
  std::unique_ptr<docDocumentView> core_;
  desk::CommandTarget* target_ = nullptr;
  desk::HyperlinkActions* hyperlinks_ = nullptr;
  std::unique_ptr<desk::ViewDropTarget> drop_target_;
  // Drags over a hosted control that takes drops go to the control.
  std::unique_ptr<desk::HostedControlDrop> hosted_drop_;
  // Wakes the widget when the frame state asks.
  std::unique_ptr<desk::FrameWake> wake_;
  // Hands the heap's free pages back once the window is idle after pictures far from the view
  // went.
  std::unique_ptr<desk::IdleHeapGiveBack> give_back_;
  // Where the drag is: repeated there while it is outside the window.
  QPoint drag_point_;
  desk::WheelAccumulator wheel_;
  // The bar positions last set from the record: a thumb release scrolls by the difference.
  int last_vertical_ = 0;
  int last_horizontal_ = 0;
  bool syncing_bars_ = false;
  QString last_status_;
  std::string link_text_;
  int last_page_ = 0;
  // The press in progress: 0 none, 1 selecting, 2 stretching.
  int drag_kind_ = 0;
  // When the last double click came (ms since the epoch), to tell a triple click.
  qint64 double_click_time_ = 0;
  // Esc was pressed in the view: its release may interrupt a calculation.
  bool escape_pressed_ = false;
  // Messages being handed to hosted controls now.
  desk::WindowlessDepth windowless_;
};
