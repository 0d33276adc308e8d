#include "desktop/qt_application_host.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QWidget>
#include <algorithm>
#include <array>

#include "app/busy_section.h"
#include "desktop/drag_drop_mime.h"
#include "desktop/header_footer_font_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/page_setup_view.h"
#include "desktop/save_as_filters.h"
#include "desktop/spell_check_dialog.h"
#include "desktop/tessary_view.h"
#include "desktop/text_format_dialogs.h"
#include "platform/message_texts.h"
#include "sheetcore/message_box.h"
#include "sheetcore/page_setup_dialog.h"
#include "sheetcore/save_as_box.h"

namespace desk {
namespace {

Qt::CursorShape cursor_shape(BusyCursor cursor) {
  switch (cursor) {
    case CALC_CURSOR:
    case CALC_CURSOR1:
      return Qt::BusyCursor;
    case HELP_CURSOR:
      return Qt::WhatsThisCursor;
    default:
      return Qt::ArrowCursor;
  }
}

struct BoxShape {
  MessageBoxKind kind;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};
constexpr std::array<BoxShape, 6> kBoxShapes = {{
    {MessageBoxKind::warning, QMessageBox::Warning, QMessageBox::Ok},
    {MessageBoxKind::error, QMessageBox::Critical, QMessageBox::Ok},
    {MessageBoxKind::yes_no, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No},
    {MessageBoxKind::yes_no_cancel, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {MessageBoxKind::ok_cancel, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel},
    {MessageBoxKind::internal_error, QMessageBox::Critical, QMessageBox::Ok},
}};

MessageAnswer answer_of(int button) {
  switch (button) {
    case QMessageBox::Ok: return MessageAnswer::ok;
    case QMessageBox::Cancel: return MessageAnswer::cancel;
    case QMessageBox::Yes: return MessageAnswer::yes;
    case QMessageBox::No: return MessageAnswer::no;
    default: return MessageAnswer::closed;
  }
}

// Esc while a calculation runs, outside a worksheet view (which asks itself): asks whether to
// stop it; the key goes no further. An open menu or a dialog takes its Esc itself.
class InterruptKeys final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || busy_counter() == 0 ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || in_worksheet_view(watched) ||
        QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr)
      return QObject::eventFilter(watched, event);
    const MessageAnswer answer =
        application_host().show_message({MessageBoxKind::ok_cancel, "", "Interrupt the calculation?", false});
    if (answer == MessageAnswer::ok) request_interrupt();
    return true;
  }

 private:
  static bool in_worksheet_view(QObject* object) {
    for (QObject* o = object; o != nullptr; o = o->parent())
      if (qobject_cast<CTessaryView*>(o) != nullptr) return true;
    return false;
  }
};

// Whether a widget is being painted now (work started from a paint event).
bool painting_now() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
  const QWidgetList widgets = QApplication::allWidgets();
  return std::any_of(widgets.begin(), widgets.end(),
                     [](const QWidget* w) { return w->testAttribute(Qt::WA_WState_InPaintEvent); });
}

}  // namespace

QtApplicationHost::QtApplicationHost() : interrupt_keys_(std::make_unique<InterruptKeys>()) {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->installEventFilter(interrupt_keys_.get());
  // What the library copies reaches the system's clipboard at once.
  clipboard_.set_on_written([this] {
    if (!receiving_) sync_clipboard();
  });
}

QtApplicationHost::~QtApplicationHost() {
  clipboard_.set_on_written(nullptr);
  if (override_cursor_) QApplication::restoreOverrideCursor();
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(interrupt_keys_.get());
}

void QtApplicationHost::set_parent_window(QWidget* window) { parent_ = window; }

QWidget* QtApplicationHost::parent_window() const {
  if (parent_ != nullptr) return parent_.data();
  return QApplication::activeWindow();
}

MessageAnswer QtApplicationHost::show_message(const MessageBoxRequest& box) {
  messages_.push_back(box);
  if (answer_message_) return answer_message_(box);
  if (unattended()) return headless_answer(box.kind);
  BoxShape shape = kBoxShapes[0];
  for (const BoxShape& s : kBoxShapes)
    if (s.kind == box.kind) shape = s;
  // The pointer shows normally over the box even inside long work.
  const bool busy_pointer = override_cursor_;
  if (busy_pointer) QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox dialog(shape.icon,
                     box.caption.empty() ? QApplication::applicationDisplayName() : QString::fromStdString(box.caption),
                     QString::fromStdString(box.text), shape.buttons, parent_window());
  show_owner_of(dialog);
  const int button = dialog.exec();
  if (busy_pointer) QApplication::restoreOverrideCursor();
  return answer_of(button);
}

Clipboard& QtApplicationHost::clipboard() {
  sync_clipboard();
  return clipboard_;
}

void QtApplicationHost::sync_clipboard() {
  if (clipboard_.is_open() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QClipboard* system = QApplication::clipboard();
  std::map<std::string, std::vector<uint8_t>> ours;
  for (const std::string& f : clipboard_.formats())
    if (const std::vector<uint8_t>* data = clipboard_.get(f)) ours[f] = *data;
  if (ours != last_synced_) {
    // The library wrote: the system's clipboard takes it, with forms for other programs.
    QMimeData* mime = mime_from_host_formats(ours);
    last_synced_ = std::move(ours);
    system->setMimeData(mime);
    offered_ = mime;
    return;
  }
  // Else what another program (or another of our windows' processes) copied comes in; while
  // the system still holds what we offered, the library's copy is the one it was made from (the
  // forms made for other programs do not come back).
  const QMimeData* mime = system->mimeData();
  if (mime != nullptr && mime == offered_.data()) return;
  HostFormats theirs = mime != nullptr ? host_formats_from_mime(*mime) : HostFormats{};
  if (theirs == last_synced_) return;
  receiving_ = true;
  clipboard_.open();
  clipboard_.empty_clipboard();
  for (auto& [format, bytes] : theirs) clipboard_.set(format, bytes);
  clipboard_.close();
  receiving_ = false;
  last_synced_ = std::move(theirs);
}

BusyCursor QtApplicationHost::show_cursor(BusyCursor cursor) {
  const BusyCursor before = cursor_;
  cursor_ = cursor;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return before;
  const bool busy = cursor != 0 && cursor != ARROW_CURSOR;
  if (busy && !override_cursor_) {
    QApplication::setOverrideCursor(cursor_shape(cursor));
    override_cursor_ = true;
  } else if (busy) {
    QApplication::changeOverrideCursor(cursor_shape(cursor));
  } else if (override_cursor_) {
    QApplication::restoreOverrideCursor();
    override_cursor_ = false;
  }
  return before;
}

bool QtApplicationHost::pump_event() {
  // One pass over what waits: input, paints and timers, so the window keeps answering. Nested
  // passes (a box opened from an event during the pass) do not pump again, and neither does
  // work started while a window paints: a second paint of it would end the first's painter.
  if (pump_depth_ > 0 || QCoreApplication::instance() == nullptr || painting_now()) return false;
  ++pump_depth_;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  --pump_depth_;
  ++pumped_;
  return false;
}

void QtApplicationHost::on_idle(long) {
  if (idle_work_) idle_work_();
}

uint32_t QtApplicationHost::tick_count() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return static_cast<uint32_t>(clock.elapsed());
}

SpellDialogWindow* QtApplicationHost::spell_dialog_window() {
  if (!spell_window_) spell_window_ = std::make_unique<QtSpellDialogWindow>();
  return spell_window_.get();
}

int QtApplicationHost::run_page_setup(PageSetupDialog& dialog) {
  return desk::run_page_setup(parent_window(), dialog) ? ID_OK : ID_CANCEL;
}

int QtApplicationHost::run_header_footer_font(HFFontDialog& dialog) {
  return desk::run_header_footer_font_dialog(parent_window(), dialog) ? ID_OK : ID_CANCEL;
}

bool QtApplicationHost::run_tabs_dialog(TabsDialogModel& model) {
  return desk::run_format_tabs_dialog(parent_window(), model);
}

bool QtApplicationHost::choose_save_as(const SaveAsRequest& request, SaveAsChoice& choice) {
  if (answer_save_as_) return answer_save_as_(request, choice);
  if (unattended()) {
    choice.path = request.name;
    choice.filter_index = request.filter_index;
    return !request.name.empty();
  }
  QFileDialog dialog(parent_window(), QObject::tr("Save As"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The program's own box, so that the name follows the type chosen in it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const QStringList filters = save_as_filters(request.protected_sheet);
  dialog.setNameFilters(filters);
  if (request.filter_index >= 1 && request.filter_index <= filters.size())
    dialog.selectNameFilter(filters[request.filter_index - 1]);
  if (request.default_extension != nullptr)
    dialog.setDefaultSuffix(QString::fromUtf8(request.default_extension).remove(QLatin1Char('.')));
  const QString proposed = QString::fromStdString(request.name);
  dialog.setDirectory(save_as_start_folder(proposed));
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  follow_save_as_type(dialog, request.protected_sheet);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  choice.path = dialog.selectedFiles().constFirst().toStdString();
  choice.filter_index = save_as_filter_index_of(dialog.selectedNameFilter(), request.protected_sheet);
  if (choice.filter_index == 0) choice.filter_index = 1;
  return true;
}

}  // namespace desk
