#include "desktop/tessary_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>

#include "app/busy_section.h"
#include "desktop/banded_scroll_bar.h"
#include "desktop/command_ui.h"
#include "desktop/drag_pointer.h"
#include "desktop/frame_wake.h"
#include "desktop/idle_heap_give_back.h"
#include "desktop/drop_target.h"
#include "desktop/hosted_control_drop.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/input_guard.h"
#include "desktop/key_routing.h"
#include "desktop/region_actions.h"
#include "desktop/view_context_menu.h"
#include "desktop/window_document_host.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace {

// How long a turn of the answer cycle may take before the notices left wait for the next (the
// window stays responsive during long work).
constexpr auto kTurnBudget = std::chrono::milliseconds(40);

shpPoint window_point(const QPoint& p) { return {p.x(), p.y()}; }

// Window messages a hosted control receives.
constexpr unsigned kControlKeyDown = 0x0100;
constexpr unsigned kControlChar = 0x0102;
// A key's parameter for a hosted control: its code, with these bits while Shift or Ctrl is down.
constexpr unsigned kControlShiftBit = 0x10000;
constexpr unsigned kControlCtrlBit = 0x20000;
constexpr unsigned kControlMouseMove = 0x0200;
constexpr unsigned kControlLeftButtonUp = 0x0202;
constexpr unsigned kControlContextMenu = 0x007B;

qint64 now_ms() { return QDateTime::currentMSecsSinceEpoch(); }

docDocument* core_document(CTessaryDoc* doc) {
  if (doc == nullptr || doc->core() == nullptr) throw std::invalid_argument("a worksheet view needs a worksheet");
  return doc->core();
}

}  // namespace

CTessaryView::CTessaryView(CTessaryDoc* doc, QWidget* parent)
    : QAbstractScrollArea(parent),
      doc_(doc),
      core_(std::make_unique<docDocumentView>(core_document(doc))),
      hyperlinks_(new desk::HyperlinkActions(this)),
      drop_target_(std::make_unique<desk::ViewDropTarget>(*this)),
      hosted_drop_(std::make_unique<desk::HostedControlDrop>(*this)) {
  wake_ = std::make_unique<desk::FrameWake>(this, [this] { desk::run_guarded([&] { run_frame(); }); });
  give_back_ = std::make_unique<desk::IdleHeapGiveBack>(
      this, [this] { return busy_counter() > 0 || showing_pending() || answers_pending(); });
  desk::WindowDocumentHost::attach(*doc_).add_view(this);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  // The bars are drawn as the style draws them, a tall one in bands (see banded_scroll_bar.h).
  setVerticalScrollBar(new desk::BandedScrollBar(Qt::Vertical));
  setHorizontalScrollBar(new desk::BandedScrollBar(Qt::Horizontal));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  for (const bool vertical : {true, false}) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    bar->setRange(0, desk::kScrollBarEnd);
    bar->setSingleStep(10);
    bar->setPageStep(100);
    // The thumb scrolls when it is let go, by the distance from where the record put it.
    bar->setTracking(false);
    connect(bar, &QAbstractSlider::actionTriggered, this,
            [this, vertical](int action) { desk::run_guarded([&] { on_bar_action(vertical, action); }); });
    connect(bar, &QAbstractSlider::valueChanged, this,
            [this, vertical](int value) { desk::run_guarded([&] { on_bar_value(vertical, value); }); });
  }
  core_->make_current();
  sync_bars_from_record();
  // Answers may wait already (another view's, or a document opened before its window).
  arm_frame();
}

CTessaryView::~CTessaryView() {
  if (desk::WindowDocumentHost* host = desk::WindowDocumentHost::of(*doc_)) host->remove_view(this);
}

int CTessaryView::zoom() const { return core_->zoom(); }

void CTessaryView::set_zoom(int percent) {
  if (percent <= 0) return;
  percent = desk::clamp_zoom(percent);
  if (percent == core_->zoom()) return;
  core_->set_zoom(percent);
  core_->frame().want_whole();
  after_record_change();
  Q_EMIT zoomChanged(percent);
}

void CTessaryView::refresh() {
  core_->frame().want_whole();
  after_record_change();
}

int CTessaryView::page() const { return core_->current_page_number(); }

QSize CTessaryView::document_extents() const {
  int right = 0, bottom = 0;
  for (docRegion* r = doc_->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    right = std::max(right, static_cast<int>(r->getBox().right()));
    bottom = std::max(bottom, static_cast<int>(r->getBox().bottom()));
  }
  const QSize screen_size = screen() != nullptr ? screen()->size() : QSize(1024, 768);
  const desk::Extent e = desk::document_extent(right, bottom, screen_size.width(), screen_size.height());
  return {e.width, e.height};
}

bool CTessaryView::auto_scrolling() const { return core_->frame().drag_repeating(); }

bool CTessaryView::accepts_command(int) const { return true; }

desk::CommandContext CTessaryView::command_context() { return {doc_, core_.get(), target_}; }

namespace {
// Carries out a link attribute: links in worksheets, pop-up links in e-books too.
bool follow_region_link(CTessaryView& view, docRegionAttribute* attribute) {
  CTessaryDoc& doc = *view.document();
  if (attribute == nullptr || !(attribute->kind() == RC_POPUP || (attribute->kind() == RC_LINK && !doc.is_handbook())))
    return false;
  return view.carry_out_attribute(*attribute);
}

// The region's own entries pass the view's refusals too (a read-only view offers no editing).
void drop_refused_entries(QMenu& menu, const std::function<bool(int)>& accepted) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      drop_refused_entries(*action->menu(), accepted);
      continue;
    }
    bool known = false;
    const int id = action->data().toInt(&known);
    if (known && !action->isSeparator() && !accepted(id)) menu.removeAction(action);
  }
}

// A component equation's own Properties entry opens the component's property sheet, as Format's
// Component Properties does.
void route_component_properties(QMenu& menu, const desk::CommandContext& context) {
  constexpr int kRegionProperties = 580;
  const desk::CommandInfo* sheet = desk::find_command("IDM_COMPONENT_PROPERTIES");
  if (sheet == nullptr || !desk::command_state(sheet->id, context).enabled) return;
  for (QAction* action : menu.actions()) {
    bool known = false;
    if (action->isSeparator() || action->menu() != nullptr || action->data().toInt(&known) != kRegionProperties || !known)
      continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, &menu, [context, id = sheet->id] {
      desk::CommandContext run_in = context;
      desk::run_guarded([&] { desk::run_command(id, run_in); });
    });
  }
}

// Answers a drag or drop with `action`; no action refuses it.
void answer_drop_event(QDropEvent* e, Qt::DropAction action) {
  e->setDropAction(action);
  if (action == Qt::IgnoreAction)
    e->ignore();
  else
    e->accept();
}
}  // namespace

std::unique_ptr<QMenu> CTessaryView::make_context_menu(const QPoint& window_point) {
  docDocument* core = doc_->core();
  desk::ContextMenuExtras extras;
  extras.clear_display_bits = CTessaryApp::instance().clear_display_bits_entry();
  extras.debugger = CTessaryApp::instance().debugger();
  const std::vector<int> ids = desk::context_menu_commands(*core, extras);
  // No parent: the caller owns the menu.
  std::unique_ptr<QMenu> menu =
      desk::build_context_menu(ids, command_context(), [this](int id) { return accepts_command(id); }, nullptr);
  // The current region's own entries for the point come first.
  if (menu == nullptr) menu = std::make_unique<QMenu>();
  const shpPoint at = core_->window_to_doc(shpPoint(window_point.x(), window_point.y()));
  const desk::CommandContext window = command_context();
  desk::add_region_entries(menu.get(), core, core->current_region(), at.x, at.y,
                           [](const std::function<void()>& work) { desk::run_guarded(work); }, &window);
  route_component_properties(*menu, window);
  drop_refused_entries(*menu, [this](int id) { return accepts_command(id); });
  if (menu->isEmpty()) return nullptr;
  desk::drop_repeated_entries(*menu);
  desk::settle_mnemonics(*menu);
  return menu;
}

bool CTessaryView::carry_out_attribute(const docRegionAttribute& attribute) {
  std::string place;
  if (const Locator* locator = attribute.get_locator()) locator->Write(place);
  const desk::RegionAction action = desk::region_action(attribute.kind(), attribute.command(), place);
  return hyperlinks().carry_out(action, *core_, doc_->GetPathName());
}

bool CTessaryView::follow_current_link() {
  docRegion* region = doc_->core()->current_region();
  if (region == nullptr) return false;
  docRegionAttribute* attribute = region->attribute_at_selection();
  if (attribute == nullptr) attribute = region->first_attribute();
  return follow_region_link(*this, attribute);
}

int CTessaryView::pump_notices() {
  if (!doc_->core()->answer_cycle().due()) return 0;
  const int handled = core_->pump_messages(AnswerCycle::Clock::now() + kTurnBudget);
  after_record_change();
  return handled;
}

void CTessaryView::frame_wanted() {
  core_->frame().damaged();
  arm_frame();
}

bool CTessaryView::frame_pending() const {
  const FrameState::Time now = FrameState::Clock::now();
  const FrameState::Step next = core_->frame().next(now, busy_counter() > 0, doc_->core()->answer_cycle().due());
  return next.act == FrameState::Act::show && next.at > now;
}

bool CTessaryView::showing_pending() const {
  const FrameState& frame = core_->frame();
  return frame.damaged() || frame.answers_first() || frame.paint_pending() || frame.taking();
}

void CTessaryView::arm_frame() {
  const FrameState::Step next =
      core_->frame().next(FrameState::Clock::now(), busy_counter() > 0, doc_->core()->answer_cycle().due());
  if (next.act != FrameState::Act::nothing) wake_->at(next.at);
}

void CTessaryView::run_frame() {
  FrameState& frame = core_->frame();
  const FrameState::Time now = FrameState::Clock::now();
  const FrameState::Step next = frame.next(now, busy_counter() > 0, doc_->core()->answer_cycle().due());
  if (next.act == FrameState::Act::nothing) return;
  if (next.at > now) {
    wake_->at(next.at);
    return;
  }
  if (next.act == FrameState::Act::repeat_drag) {
    // The drag goes on at the last point (drag_to asks for the frame that shows it).
    frame.drag_repeated(now);
    drag_to(drag_point_);
  } else {
    show_changes(next.act);
  }
  arm_frame();
}

void CTessaryView::show_changes(FrameState::Act act) {
  FrameState& frame = core_->frame();
  // The answers waiting are taken, and what the document asked to draw again is drawn into the
  // client image, on this turn.
  const docDocumentView::ClientChanges changes = core_->take_frame(act, AnswerCycle::Clock::now() + kTurnBudget);
  if (act == FrameState::Act::take_answers) note_record_change();
  note_dropped_drawings();
  // The window shows the image's changes: moved pixels are moved on the screen too, unless a
  // paint asked for is still to come or something is drawn over the image.
  const bool overlays = !drop_target_->feedback().empty() || !hosted_drop_->feedback().isEmpty();
  if (changes.whole || overlays || (frame.paint_pending() && changes.moved != shpPoint())) {
    viewport()->update();
    frame.paint_asked();
    return;
  }
  if (changes.moved != shpPoint()) viewport()->scroll(changes.moved.x, changes.moved.y, viewport()->rect());
  for (const shpRect& r : changes.rects) {
    const QRect area = QRect(r.left(), r.top(), r.width(), r.height()).intersected(viewport()->rect());
    if (area.isEmpty()) continue;
    viewport()->update(area);
    frame.paint_asked();
  }
}

void CTessaryView::note_dropped_drawings() {
  if (core_->take_dropped_drawings()) give_back_->dropped();
}

void CTessaryView::ask_for_answers() {
  // Never from inside the paint: the calculation pumps events, which a painting window refuses.
  // A frame takes them once no calculation runs.
  doc_->core()->answer_cycle().want_walk();
}

bool CTessaryView::answers_pending() const { return doc_->core()->answer_cycle().walk_wanted(); }

// ---- record to window

void CTessaryView::sync_bars_from_record() {
  core_->sync_scroll_bars();
  const docDocumentView::ScrollBars& bars = core_->scroll_bars();
  last_vertical_ = desk::scroll_thumb_position(bars.vertical_end, bars.vertical_top, bars.vertical_bottom);
  last_horizontal_ = desk::scroll_thumb_position(bars.horizontal_end, bars.horizontal_left, bars.horizontal_right);
  syncing_bars_ = true;
  verticalScrollBar()->setValue(last_vertical_);
  horizontalScrollBar()->setValue(last_horizontal_);
  syncing_bars_ = false;
}

void CTessaryView::after_record_change() {
  note_record_change();
  core_->frame().damaged();
  arm_frame();
}

void CTessaryView::note_record_change() {
  sync_bars_from_record();
  // The view shows another part: its answers are asked for, and taken before it is drawn.
  FrameState& frame = core_->frame();
  if (frame.shows_new_part(core_->placement())) {
    ask_for_answers();
    if (busy_counter() == 0) frame.scrolled();
  }
  const int now = page();
  if (now != last_page_) {
    last_page_ = now;
    Q_EMIT pageChanged(now);
  }
  const QString status = QString::fromUtf8(busy_status_text());
  if (status != last_status_) {
    last_status_ = status;
    Q_EMIT statusTextChanged(status);
  }
}

// ---- scroll bars

void CTessaryView::on_bar_action(bool vertical, int action) {
  if (syncing_bars_) return;
  docDocumentView& v = *core_;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: vertical ? v.scroll_lines(1, 1) : v.scroll_columns(1, 1); break;
    case QAbstractSlider::SliderSingleStepSub: vertical ? v.scroll_lines(-1, 1) : v.scroll_columns(-1, 1); break;
    case QAbstractSlider::SliderPageStepAdd:
      vertical ? v.scroll_page_vertical(1, 1) : v.scroll_page_horizontal(1, 1);
      break;
    case QAbstractSlider::SliderPageStepSub:
      vertical ? v.scroll_page_vertical(-1, 1) : v.scroll_page_horizontal(-1, 1);
      break;
    default: return;  // thumb moves scroll when let go; top and bottom scroll nothing
  }
  v.end_scroll();
  after_record_change();
  // The bar takes the record's position instead of its own step.
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  bar->setSliderPosition(vertical ? last_vertical_ : last_horizontal_);
}

void CTessaryView::on_bar_value(bool vertical, int value) {
  if (syncing_bars_) return;
  const int delta = value - (vertical ? last_vertical_ : last_horizontal_);
  if (delta == 0) return;
  vertical ? core_->scroll_thumb_vertical(delta, 1) : core_->scroll_thumb_horizontal(delta, 1);
  // The thumb scrolls by a share of the worksheet, rounded: let go at the start, it shows the
  // start exactly.
  if (value == 0) {
    const shpPoint origin = core_->scroll_offset();
    if (vertical && origin.y > 0) core_->scroll_vertical_by(-origin.y, 1);
    if (!vertical && origin.x > 0) core_->scroll_horizontal_by(-origin.x, 1);
  }
  core_->end_scroll();
  after_record_change();
}

void CTessaryView::scrollContentsBy(int, int) {
  // The record scrolls; the next paint draws the new part.
}

// ---- events

bool CTessaryView::event(QEvent* e) {
  // A hosted control with the keyboard (a table being edited) takes the edit keys before the
  // worksheet's own shortcuts: Ctrl+C, Ctrl+X and Ctrl+V reach it as keys.
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(e);
    const docRegion* current = doc_->core() != nullptr ? doc_->core()->current_region() : nullptr;
    const bool edit_key = key->modifiers() == Qt::ControlModifier &&
                          (key->key() == Qt::Key_C || key->key() == Qt::Key_X || key->key() == Qt::Key_V);
    if (edit_key && current != nullptr && current->has_keyboard_focus()) {
      e->accept();
      return true;
    }
  }
  return desk::guarded_answer([&] { return QAbstractScrollArea::event(e); }, true);
}

bool CTessaryView::viewportEvent(QEvent* e) {
  return desk::guarded_answer([&] { return QAbstractScrollArea::viewportEvent(e); }, true);
}

void CTessaryView::paintEvent(QPaintEvent* e) {
  FrameState& frame = core_->frame();
  frame.painted();
  QPainter painter(viewport());
  winGraphicsContext::Pixels pixels;
  const QRegion& area = e->region();
  // Painting never reports a failure: the window shows what could be drawn. What the record
  // drew is shown by show_changes; a paint draws only a whole paint or what was invalidated
  // since, and shows the image.
  try {
    if (core_->drawn_client_gc() == nullptr || core_->zoom() != frame.painted_zoom()) frame.want_whole();
    // What was invalidated since is drawn with this paint, unless a scroll's answers come first.
    const bool answers_first = frame.answers_first() || frame.taking();
    if (frame.whole_wanted()) {
      core_->paint_client();
      (void)core_->take_client_changes();
      if (!area.contains(viewport()->rect())) viewport()->update();
      // The first paint asks for the answers of what it shows.
      if (!frame.first_paint_done()) {
        frame.first_paint(core_->placement());
        ask_for_answers();
      }
    } else if ((!doc_->invalidated().empty() || !doc_->core()->invalid_rects().empty()) && !answers_first) {
      // What was invalidated since is drawn now; what of it lies outside this paint is shown by
      // the next.
      core_->repaint_invalid();
      const docDocumentView::ClientChanges changes = core_->take_client_changes();
      if (changes.whole || changes.moved != shpPoint()) {
        if (!area.contains(viewport()->rect())) viewport()->update();
      } else {
        for (const shpRect& r : changes.rects) {
          const QRect drawn = QRect(r.left(), r.top(), r.width(), r.height()).intersected(viewport()->rect());
          if (!drawn.isEmpty() && !area.contains(drawn)) viewport()->update(drawn);
        }
      }
    }
    if (const auto* image = dynamic_cast<const winGraphicsContext*>(core_->drawn_client_gc())) pixels = image->image_pixels();
  } catch (...) {
    pixels = {};
  }
  note_dropped_drawings();
  // The record's client image is shown as it is: the same drawing as printing, no copy; only
  // the part being painted.
  const QImage shown = pixels.bits != nullptr
                           ? QImage(pixels.bits, pixels.width, pixels.height, pixels.bytes_per_line, QImage::Format_RGB32)
                           : QImage();
  if (shown.width() < viewport()->width() || shown.height() < viewport()->height())
    painter.fillRect(viewport()->rect(), Qt::white);
  // In bands: a copy of many rows would be handed to Qt's thread pool. Window row y is the
  // image's row (y + top) modulo its height: a band may come from two runs of rows.
  const int top = shown.isNull() ? 0 : core_->client_top_row() % shown.height();
  const auto draw_rows = [&](const QRect& band) {
    const int split = shown.height() - top;
    const QRect upper = band.intersected(QRect(band.left(), band.top(), band.width(), split - band.top()));
    const QRect lower = band.intersected(QRect(band.left(), split, band.width(), top));
    if (!upper.isEmpty()) painter.drawImage(upper.topLeft(), shown, upper.translated(0, top));
    if (!lower.isEmpty() && top != 0) painter.drawImage(lower.topLeft(), shown, lower.translated(0, -split));
  };
  if (!shown.isNull())
    for (const QRect& r : area) desk::for_each_band(r, draw_rows);
  // Where dragged data would land, inverted over the worksheet.
  if (!drop_target_->feedback().empty()) {
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& r : drop_target_->feedback()) painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  // Where a hosted control would place the dragged object.
  desk::paint_drop_feedback_frame(painter, hosted_drop_->feedback());
}

void CTessaryView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  const QSize size = viewport()->size();
  if (!size.isEmpty()) core_->on_size({size.width(), size.height()});
  core_->frame().want_whole();
  after_record_change();
}

void CTessaryView::mousePressEvent(QMouseEvent* e) {
  const shpPoint p = window_point(e->position().toPoint());
  docDocument& doc = *doc_->core();
  if (e->button() == Qt::LeftButton) {
    drag_kind_ = 0;
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & Qt::ControlModifier) {
      core_->ctrl_click(p);
    } else if (mods & Qt::ShiftModifier) {
      core_->shift_click(p);
    } else {
      docRegion* current = doc.current_region();
      const bool text = current != nullptr && current->region_type() == RK_TEXT;
      if (text && double_click_time_ != 0 && now_ms() - double_click_time_ <= QApplication::doubleClickInterval()) {
        core_->tripleclick(p);
      } else {
        const int drags_before = drags_run();
        core_->mouse_down(p);
        // A press the hosted control took holds the mouse: its moves and release go to the control.
        const docRegion* pressed = doc.current_region();
        const bool to_control = pressed != nullptr && pressed->has_mouse_capture();
        drag_kind_ = core_->last_pointer_code() != 0 ? 2 : !to_control && doc.mouse_selection_active() ? 1 : 0;
        // A press that ran a drag and drop is over: the drag took the release.
        if (drags_run() != drags_before) drag_kind_ = 0;
      }
    }
    double_click_time_ = 0;
    setFocus(Qt::MouseFocusReason);
  } else if (e->button() == Qt::RightButton) {
    // Nothing is picked while a calculation runs.
    if (busy_counter() > 0) return;
    core_->right_click(p);
  } else {
    return;
  }
  after_record_change();
}

int CTessaryView::drags_run() const {
  const desk::WindowDocumentHost* host = desk::WindowDocumentHost::of(*doc_);
  return host != nullptr ? host->drags_run() : 0;
}

void CTessaryView::set_drag_selection(const QPoint& at) {
  if (busy_counter() > 0) return;  // the busy pointer stays
  const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
  const int modifier = (mods & Qt::ShiftModifier) ? 2 : (mods & Qt::ControlModifier) ? 1 : 0;
  const desk::ViewPointer pointer =
      desk::pointer_at(*doc_->core(), core_->window_to_doc(window_point(at)), modifier);
  if (pointer.special)
    viewport()->setCursor(pointer.shape);
  else
    viewport()->unsetCursor();
  if (!pointer.link.empty()) link_text_ = pointer.link;
  if (pointer.help_prompt) {
    set_busy_status_message("PressF1ForHelp");
    const QString status = QString::fromUtf8(busy_status_text());
    if (status != last_status_) {
      last_status_ = status;
      Q_EMIT statusTextChanged(status);
    }
  }
}

void CTessaryView::drag_to(const QPoint& point) {
  if (drag_kind_ == 0) {
    stop_auto_scroll();
    return;
  }
  const shpPoint p = window_point(point);
  if (drag_kind_ == 1)
    core_->drag_select_move(p);
  else
    core_->drag_stretch_move(p);
  after_record_change();
}

void CTessaryView::stop_auto_scroll() { core_->frame().drag_inside(); }

bool CTessaryView::mouse_to_control(unsigned message, const QMouseEvent& e) {
  const Qt::MouseButtons b = e.buttons();
  const Qt::KeyboardModifiers mods = e.modifiers();
  const unsigned flags = desk::control_mouse_flags(b & Qt::LeftButton, b & Qt::RightButton, b & Qt::MiddleButton,
                                                   mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
  const shpPoint p = core_->window_to_doc(window_point(e.position().toPoint()));
  const desk::WindowlessDepth::Scope forwarding(windowless_);
  if (!doc_->core()->OnWndlessMouseMsg(message, flags, p)) return false;
  after_record_change();
  return true;
}

bool CTessaryView::key_to_control(const QKeyEvent& e) {
  docDocument& doc = *doc_->core();
  const desk::WindowlessDepth::Scope forwarding(windowless_);
  bool taken = false;
  const unsigned held = (e.modifiers() & Qt::ShiftModifier ? kControlShiftBit : 0u) |
                        (e.modifiers() & Qt::ControlModifier ? kControlCtrlBit : 0u);
  if (const unsigned code = desk::control_key_code(e.key()); code != 0)
    taken = doc.OnWndlssMsg(kControlKeyDown, code | held, 1);
  for (uint ch : e.text().toUcs4())
    if (ch >= 32 || ch == 8 || ch == 9 || ch == 13 || ch == 27) taken = doc.OnWndlssMsg(kControlChar, ch, 1) || taken;
  return taken;
}

void CTessaryView::mouseMoveEvent(QMouseEvent* e) {
  if (drag_kind_ == 0) {
    stop_auto_scroll();
    // Without a selection or stretch drag, moves go to the hosted control under the pointer (or
    // holding the mouse), which also names the pointer over it; elsewhere the pointer shows what
    // a press would do.
    const QPoint at = e->position().toPoint();
    const bool taken = mouse_to_control(kControlMouseMove, *e);
    const std::optional<Qt::CursorShape> control =
        busy_counter() > 0 ? std::nullopt : desk::control_pointer_at(*doc_->core(), core_->window_to_doc(window_point(at)));
    if (control)
      viewport()->setCursor(*control);
    else if (!taken)
      set_drag_selection(at);
    return;
  }
  if (!(e->buttons() & Qt::LeftButton)) {
    stop_auto_scroll();
    return;
  }
  drag_point_ = e->position().toPoint();
  // Outside the window the drag goes on by itself, scrolling, until the pointer comes back.
  if (viewport()->rect().contains(drag_point_))
    stop_auto_scroll();
  else
    core_->frame().drag_outside(FrameState::Clock::now());
  drag_to(drag_point_);
}

void CTessaryView::mouseReleaseEvent(QMouseEvent* e) {
  stop_auto_scroll();
  if (e->button() != Qt::LeftButton) return;
  if (drag_kind_ == 0) {
    // The press went to a hosted control (or nowhere): so does the release.
    mouse_to_control(kControlLeftButtonUp, *e);
    return;
  }
  const shpPoint p = window_point(e->position().toPoint());
  const int kind = drag_kind_;
  drag_kind_ = 0;
  if (kind == 1)
    core_->drag_select_end(p);
  else
    core_->drag_stretch_end(p);
  after_record_change();
}

void CTessaryView::mouseDoubleClickEvent(QMouseEvent* e) {
  const shpPoint p = window_point(e->position().toPoint());
  if (e->button() == Qt::LeftButton) {
    double_click_time_ = now_ms();
    // A region the press did not enter (an e-book's own) follows its link at the point.
    docRegion* under = nullptr;
    if (!follow_current_link() &&
        !follow_region_link(*this, doc_->core()->get_region_attribute(&under, core_->window_to_doc(p)))) {
      core_->dblclick(p);
      if (target_ != nullptr) target_->graph_double_click(*doc_);
    }
  } else if (e->button() == Qt::RightButton) {
    if (!starts_handbook_action()) return;
    core_->on_r_button_dbl_clk(p);
    core_->handbook_start_action();
  } else {
    return;
  }
  after_record_change();
}

bool CTessaryView::starts_handbook_action() const {
  if (!doc_->is_handbook()) return false;
  docRegion* current = doc_->core()->current_region();
  const eqRegion* eq = current != nullptr ? current->castToEq() : nullptr;
  tree* node = eq != nullptr ? eq->getCurrentNode() : nullptr;
  const uint32_t top = node != nullptr ? node->top_math_node_type() : 0;
  // A hosted control takes its own right double clicks.
  if (top == nw::GUI) return false;
  // A plot acts only with an e-book action of its own.
  return !(top == nw::SURFACE || top == nw::PLOT) || current->has_handbook_action() != 0;
}

void CTessaryView::wheelEvent(QWheelEvent* e) {
  const QPoint angle = e->angleDelta();
  const bool sideways = angle.y() == 0 && angle.x() != 0;
  const int delta = sideways ? angle.x() : angle.y();
  const Qt::KeyboardModifiers mods = e->modifiers();
  const desk::WheelScroll s = wheel_.add(delta, sideways || (mods & Qt::ShiftModifier), mods & Qt::ControlModifier);
  e->accept();
  if (s.steps == 0) return;
  const int sign = s.steps > 0 ? 1 : -1;
  for (int i = 0; i < std::abs(s.steps); ++i) {
    if (s.axis == desk::WheelAxis::vertical)
      s.step == desk::WheelStep::line ? core_->scroll_lines(sign, 1) : core_->scroll_page_vertical(sign, 1);
    else
      s.step == desk::WheelStep::line ? core_->scroll_columns(sign, 1) : core_->scroll_page_horizontal(sign, 1);
  }
  core_->end_scroll();
  after_record_change();
}

void CTessaryView::keyPressEvent(QKeyEvent* e) {
  if (!refuses_keys() && key_to_control(*e)) {
    e->accept();
    after_record_change();
    return;
  }
  const Qt::KeyboardModifiers mods = e->modifiers();
  const QList<uint> typed = e->text().toUcs4();
  const desk::KeyAction action = desk::route_key(e->key(), mods & Qt::ShiftModifier, mods & Qt::ControlModifier,
                                                 mods & Qt::AltModifier, typed.isEmpty() ? 0 : typed.front());
  if (action.route == desk::KeyRoute::none) {
    e->ignore();
    return;
  }
  e->accept();
  if (action.route == desk::KeyRoute::escape) {
    escape_pressed_ = true;  // acts when released
    return;
  }
  if (refuses_keys()) {
    QApplication::beep();
    return;
  }
  core_->make_current();
  docDocumentView& v = *core_;
  switch (action.route) {
    case desk::KeyRoute::key_code:
      // Every character of the text goes in (an input method may send several at once).
      if (typed.size() > 1 && action.code == desk::typed_char_command(typed.front()))
        send_typed(typed);
      else
        v.send_key(action.code, action.shift, action.ctrl, action.alt);
      break;
    case desk::KeyRoute::region_key:
      if (doc_->core()->current_region() != nullptr)
        v.send_key(action.code, action.shift, action.ctrl, action.alt);
      else if (const int step = desk::free_space_region_step(action); step != 0)
        step < 0 ? v.up_region() : v.down_region();
      break;
    case desk::KeyRoute::backspace: v.backspace(); break;
    case desk::KeyRoute::delete_forward: v.delete_forward(); break;
    case desk::KeyRoute::enter: v.enter(); break;
    case desk::KeyRoute::shift_enter: v.shift_enter(); break;
    case desk::KeyRoute::page_up: v.page_up(); break;
    case desk::KeyRoute::page_down: v.page_down(); break;
    case desk::KeyRoute::home_region: v.home_region(); break;
    case desk::KeyRoute::end_region: v.end_region(); break;
    case desk::KeyRoute::none:
    case desk::KeyRoute::escape: break;
  }
  after_record_change();
}

void CTessaryView::send_typed(const QList<uint>& typed) {
  for (uint ch : typed)
    if (const int code = desk::typed_char_command(ch); code != 0) core_->send_key(code, 0, 0, 0);
}

void CTessaryView::inputMethodEvent(QInputMethodEvent* e) {
  const QList<uint> typed = e->commitString().toUcs4();
  e->accept();
  if (typed.isEmpty()) return;
  if (refuses_keys()) {
    QApplication::beep();
    return;
  }
  core_->make_current();
  send_typed(typed);
  after_record_change();
}

QVariant CTessaryView::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return true;
  return QAbstractScrollArea::inputMethodQuery(query);
}

void CTessaryView::keyReleaseEvent(QKeyEvent* e) {
  // Only an Esc pressed here: the release of one that closed a menu or a box is not ours.
  if (e->key() == Qt::Key_Escape && !e->isAutoRepeat() && std::exchange(escape_pressed_, false) &&
      busy_counter() > 0) {
    e->accept();
    interrupt_after_asking();
    return;
  }
  QAbstractScrollArea::keyReleaseEvent(e);
}

void CTessaryView::interrupt_after_asking() {
  if (ask_ok_cancel("Interrupt the calculation?") == 1) request_interrupt();
}

void CTessaryView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  core_->make_current();
  core_->set_activation(2);
}

void CTessaryView::focusOutEvent(QFocusEvent* e) { QAbstractScrollArea::focusOutEvent(e); }

void CTessaryView::contextMenuEvent(QContextMenuEvent* e) {
  // Asked again while a hosted control handles a message (its own menu, say): refused.
  if (busy_counter() > 0 || windowless_.forwarding()) return;
  QPoint at = e->pos();
  shpPoint doc_point = core_->window_to_doc(window_point(at));
  if (e->reason() == QContextMenuEvent::Keyboard) {
    // From the keyboard the menu opens at the document cursor.
    doc_point = doc_->core()->cursor_delta();
    const shpPoint c = core_->doc_to_window(doc_point);
    at = QPoint(c.x, c.y);
  }
  {
    // The active control there answers first; one that shows a menu of its own wants none here.
    const desk::WindowlessDepth::Scope forwarding(windowless_);
    if (doc_->core()->OnWndlessMouseMsg(kControlContextMenu, 0, doc_point)) {
      after_record_change();
      return;
    }
  }
  std::unique_ptr<QMenu> menu = make_context_menu(at);
  if (menu == nullptr) return;
  // A menu's command runs inside the menu's own handling of the click, and may run dialogs and
  // event loops (an export, a property sheet): a menu deleted when it closed would be deleted
  // there, under its own feet. Each menu goes when the next one opens, or with the window.
  static const QString kShownMenu = QStringLiteral("tessary_view_context_menu");
  for (QMenu* earlier : findChildren<QMenu*>(kShownMenu, Qt::FindDirectChildrenOnly)) delete earlier;
  QMenu* shown = menu.release();
  shown->setObjectName(kShownMenu);
  // The shown menu goes with the window (its commands act on this view's document).
  shown->setParent(this, shown->windowFlags());
  shown->popup(viewport()->mapToGlobal(at));
}

void CTessaryView::dragEnterEvent(QDragEnterEvent* e) {
  desk::run_guarded([&] {
    Qt::DropAction hosted = Qt::IgnoreAction;
    if (!read_only() && hosted_drop_->enter(*e->mimeData(), e->position().toPoint(), e->modifiers(), hosted)) {
      // Followed over the whole view, as the worksheet's own drags.
      e->setDropAction(hosted);
      e->accept();
      return;
    }
    e->setDropAction(read_only() ? Qt::IgnoreAction
                                 : drop_target_->enter(*e->mimeData(), e->position().toPoint(), e->modifiers()));
    // The drag is followed over the whole view; each move says whether a drop is taken there.
    if (drop_target_->dragging()) e->accept();
  });
}

void CTessaryView::dragMoveEvent(QDragMoveEvent* e) {
  desk::run_guarded([&] {
    Qt::DropAction hosted = Qt::IgnoreAction;
    if (!read_only() && hosted_drop_->move(*e->mimeData(), e->position().toPoint(), e->modifiers(), hosted)) {
      answer_drop_event(e, hosted);
      return;
    }
    answer_drop_event(e, read_only() ? Qt::IgnoreAction
                                     : drop_target_->move(*e->mimeData(), e->position().toPoint(), e->modifiers()));
  });
}

void CTessaryView::dragLeaveEvent(QDragLeaveEvent*) {
  desk::run_guarded([&] {
    hosted_drop_->leave();
    drop_target_->leave();
  });
}

void CTessaryView::dropEvent(QDropEvent* e) {
  desk::run_guarded([&] {
    Qt::DropAction hosted = Qt::IgnoreAction;
    if (!read_only() && hosted_drop_->drop(*e->mimeData(), e->position().toPoint(), e->modifiers(), hosted)) {
      drop_target_->leave();
      answer_drop_event(e, hosted);
      return;
    }
    answer_drop_event(e, read_only() ? Qt::IgnoreAction
                                     : drop_target_->drop(*e->mimeData(), e->position().toPoint(), e->modifiers()));
  });
}
