#include "desktop/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>

#include "app/busy_section.h"
#include "desktop/child_frame.h"
#include "desktop/colour_chooser.h"
#include "desktop/command_toolbar.h"
#include "desktop/command_ui.h"
#include "desktop/context_help_mode.h"
#include "desktop/key_lock_panes.h"
#include "desktop/document_manager.h"
#include "desktop/error_trace_dialog.h"
#include "desktop/frame_geometry.h"
#include "desktop/window_list_dialog.h"
#include "desktop/window_placement.h"
#include "desktop/goto_page_dialog.h"
#include "desktop/help_pages.h"
#include "desktop/line_count_dialog.h"
#include "desktop/lock_dialogs_view.h"
#include "desktop/floating_palettes.h"
#include "desktop/math_palettes.h"
#include "desktop/profile_store.h"
#include "desktop/recent_file_list.h"
#include "desktop/preferences_dialog.h"
#include "desktop/paste_special_dialog.h"
#include "desktop/properties_dialog.h"
#include "desktop/small_dialogs.h"
#include "desktop/template_catalogue.h"
#include "desktop/tessary_view.h"
#include "desktop/toolbar_table.h"
#include "desktop/web_options_dialog.h"
#include "desktop/worksheet_events.h"
#include "desktop/zoom_dialog.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace {

constexpr int kStatusBarCommand = 59393;
constexpr int kIdleMilliseconds = 200;

// Bars hidden when the frame is made: the extra bar and the palettes.
bool hidden_at_start(int toolbar_id) { return toolbar_id == 26648 || (toolbar_id >= 26635 && toolbar_id <= 26644); }
// Bars whose button layout the user may change and the settings keep.
bool layout_saved(int toolbar_id) { return toolbar_id == 26624 || toolbar_id == 26630 || toolbar_id == 26648; }

// The calculation states the status bar names: 0 ready, 1 calculating, 2 automatic calculation
// off, 3 stopping.
constexpr std::array<const char*, 4> kCalcTexts = {"Ready", "Calculating...", "Calculation off", "Interrupting..."};

desk::ScreenMetrics screen_metrics(const QWidget* window) {
  desk::ScreenMetrics m;
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    m.screen = screen->geometry().size();
    m.available = screen->availableGeometry();
    m.dots_per_inch = static_cast<int>(screen->logicalDotsPerInchX());
  } else {
    m.screen = QSize(1024, 768);
    m.available = QRect(QPoint(0, 0), m.screen);
  }
  const QStyle* style = window->style();
  const int icon = style->pixelMetric(QStyle::PM_LargeIconSize);
  m.icon = QSize(icon, icon);
  m.scroll_bar_width = style->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  m.frame_border = QSize(border, border);
  m.frame = desk::window_frame_margins(*window);
  return m;
}

// How long after it is shown the frame is brought back onto the screen when the window manager
// puts it (or its frame) off it.
constexpr int kPlacingMilliseconds = 3000;
constexpr int kPlacingCheckMilliseconds = 100;

}  // namespace

CMainFrame::CMainFrame(CTSDocManager& documents, desk::ProfileStore& profile, QSettings& bar_settings, QWidget* parent)
    : QMainWindow(parent), docs_(documents), profile_(profile), settings_(bar_settings) {
  setObjectName(QStringLiteral("MainFrame"));
  // No title of its own: the program's name is the application's, which the window system
  // adds, and a maximized worksheet window lends its title (the document's name and modified
  // mark).
  setAcceptDrops(true);
  mdi_ = new QMdiArea(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);

  actions_ = std::make_unique<desk::CommandActions>([this] { return command_context(); }, this);
  events_ = new desk::WorksheetEvents(docs_, this);
  context_help_ = new desk::ContextHelp(*this, *actions_, [this](uint32_t context) { open_context_help(context); });
  actions_->fill_menu_bar(menuBar());
  actions_->bind_keys(this);
  set_win_keys(profile_.read_int("Preferences", "WinKeys", 1));
  build_bars();
  add_template_drop_down();
  build_status_bar();

  connect(&docs_, &CTSDocManager::documentOpened, this, &CMainFrame::on_document_opened);
  connect(&docs_, &CTSDocManager::documentActivated, this, &CMainFrame::on_document_activated);
  connect(&docs_, &CTSDocManager::documentClosing, this, &CMainFrame::on_document_closing);
  // A save names the document and clears its modified mark.
  connect(&docs_, &CTSDocManager::documentSaved, this, &CMainFrame::update_status);
  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
    if (auto* child = qobject_cast<CChildFrame*>(w); child != nullptr && child->document() != nullptr)
      docs_.set_active_document(child->document());
    update_status();
  });

  idle_ = new QTimer(this);
  connect(idle_, &QTimer::timeout, this, &CMainFrame::update_status);
  idle_->start(kIdleMilliseconds);
}

CMainFrame::~CMainFrame() {
  // The windows go before the documents they show.
  for (CChildFrame* f : child_frames()) f->document_gone();
}

void CMainFrame::build_bars() {
  for (const desk::ToolbarInfo& info : desk::toolbar_table()) {
    desk::CommandToolBar* bar = nullptr;
    if (info.id == 26624)
      bar = new desk::StandardBar(info, *actions_, this);
    else if (info.id == 26630)
      bar = new desk::FormatBar(info, *actions_, this);
    else
      bar = new desk::CommandToolBar(info, *actions_, this);
    bar->setObjectName(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
    // The math toolbar starts a row of its own, where the wide lists of the bars before it leave it room.
    if (info.id == 26631) addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, bar);
    if (layout_saved(info.id)) bar->restore_state(settings_);
    bar->setVisible(!hidden_at_start(info.id));
    bars_.push_back(bar);
  }
  // The math palettes stand at the right, hidden until the user shows them, or float.
  palettes_ = std::make_unique<desk::FloatingPalettes>(*this, *actions_, settings_);
  for (int i = 0; i < palettes_->count(); ++i) {
    desk::MathPaletteBar* bar = palettes_->bar(i);
    connect(actions_.get(), &desk::CommandActions::statesUpdated, bar, [bar] { bar->update_states(); });
  }
}

void CMainFrame::add_template_drop_down() {
  auto* bar = qobject_cast<desk::StandardBar*>(toolbar(26624));
  if (bar == nullptr) return;
  auto* menu = new QMenu(bar);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { fill_template_menu(*menu, desk::default_template_catalogue()); });
  bar->set_template_menu(menu);
}

void CMainFrame::fill_template_menu(QMenu& menu, const desk::TemplateCatalogue& catalogue) {
  menu.clear();
  connect(menu.addAction(desk::CNewDlg::blank_label()), &QAction::triggered, this, [this] { docs_.NewFromTemplate({}); });
  for (const desk::TemplateEntry& entry : catalogue.entries()) {
    const QString path = QString::fromStdString(catalogue.path_of(entry));
    QAction* item = menu.addAction(QString::fromStdString(entry.name));
    item->setData(entry.user ? 1 : 0);
    connect(item, &QAction::triggered, this, [this, path] { docs_.NewFromTemplate(path); });
  }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) docs_.OpenDocumentFile(url.toLocalFile());
  event->acceptProposedAction();
}

void CMainFrame::build_status_bar() {
  calc_pane_ = new QLabel(this);
  page_pane_ = new QLabel(this);
  calc_pane_->setObjectName(QStringLiteral("CalculationPane"));
  page_pane_->setObjectName(QStringLiteral("PagePane"));
  statusBar()->addPermanentWidget(calc_pane_);
  lock_panes_ = new desk::KeyLockPanes(statusBar(), {desk::LockKey::caps, desk::LockKey::num});
  statusBar()->addPermanentWidget(page_pane_);
  calc_pane_->setText(calculation_text());
}

desk::CommandToolBar* CMainFrame::toolbar(int toolbar_id) const {
  for (desk::CommandToolBar* bar : bars_)
    if (bar->info().id == toolbar_id) return bar;
  return nullptr;
}

CChildFrame* CMainFrame::active_child() const {
  if (auto* active = qobject_cast<CChildFrame*>(mdi_->activeSubWindow())) return active;
  // Offscreen and before the first activation: the window in front.
  const QList<QMdiSubWindow*> list = mdi_->subWindowList(QMdiArea::StackingOrder);
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (auto* child = qobject_cast<CChildFrame*>(*it); child != nullptr && child->document() != nullptr) return child;
  return nullptr;
}

std::vector<CChildFrame*> CMainFrame::child_frames() const {
  std::vector<CChildFrame*> frames;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (auto* child = qobject_cast<CChildFrame*>(w); child != nullptr && child->document() != nullptr)
      frames.push_back(child);
  return frames;
}

std::vector<CChildFrame*> CMainFrame::frames_of(const CTessaryDoc* doc) const {
  std::vector<CChildFrame*> frames = child_frames();
  frames.erase(std::remove_if(frames.begin(), frames.end(), [doc](CChildFrame* f) { return f->document() != doc; }),
               frames.end());
  return frames;
}

QString CMainFrame::document_name(const CTessaryDoc* doc) const {
  if (doc == nullptr) return {};
  if (!doc->GetTitle().empty()) return QString::fromStdString(doc->GetTitle());
  auto [at, added] = untitled_.try_emplace(doc, 0);
  if (added) at->second = ++untitled_count_;
  return tr("Untitled-%1").arg(at->second);
}

void CMainFrame::name_window(CChildFrame& frame) {
  frame.sync_title(window_title(&frame));
  // The document's questions (save changes?) name it as its windows do, without a window's number.
  if (frame.document() != nullptr) frame.document()->set_shown_name(document_name(frame.document()).toStdString());
}

CTessaryDoc* CMainFrame::active_document() const {
  CChildFrame* child = active_child();
  return child != nullptr ? child->document() : nullptr;
}

desk::CommandContext CMainFrame::command_context() {
  desk::CommandContext context;
  context.target = this;
  if (CChildFrame* child = active_child(); child != nullptr && child->view() != nullptr) {
    context.document = child->document();
    context.view = &child->view()->core_view();
  }
  return context;
}

bool CMainFrame::run_command(int id) { return actions_->trigger(id); }

bool CMainFrame::run_command(std::string_view name) {
  const desk::CommandInfo* info = desk::find_command(name);
  return info != nullptr && run_command(info->id);
}

// ---- documents and their windows

CChildFrame* CMainFrame::add_child_frame(CTessaryDoc* doc) {
  const bool first = mdi_->subWindowList().isEmpty();
  auto* frame = new CChildFrame(doc);
  name_window(*frame);
  frame->set_close_question([this](CChildFrame& f) { return ask_close_window(f); });
  frame->view()->set_command_target(this);
  events_->connect_view(frame->view());
  connect(frame->view(), &CTessaryView::statusTextChanged, this,
          [this](const QString& text) { statusBar()->showMessage(text); });
  mdi_->addSubWindow(frame);
  const int caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  frame->setGeometry(desk::cascade_placement(static_cast<int>(mdi_->subWindowList().size()), caption,
                                             mdi_->viewport()->size()));
  if (first)
    frame->showMaximized();
  else
    frame->show();
  mdi_->setActiveSubWindow(frame);
  frame->view()->setFocus();
  Q_EMIT childFrameCreated(frame);
  return frame;
}

void CMainFrame::on_document_opened(CTessaryDoc* doc) {
  if (doc != nullptr && frames_of(doc).empty()) add_child_frame(doc);
}

void CMainFrame::on_document_activated(CTessaryDoc* doc) {
  const std::vector<CChildFrame*> frames = frames_of(doc);
  if (!frames.empty()) mdi_->setActiveSubWindow(frames.front());
}

void CMainFrame::on_document_closing(CTessaryDoc* doc) {
  for (CChildFrame* f : frames_of(doc)) f->document_gone();
  untitled_.erase(doc);
}

bool CMainFrame::ask_close_window(CChildFrame& frame) {
  // No window goes while a calculation runs (this may be an event handled during it): the
  // calculation is asked to stop and the close tried again afterwards.
  if (DllDoClose() != 0) {
    QPointer<CChildFrame> retry(&frame);
    QTimer::singleShot(kIdleMilliseconds, this, [retry] {
      if (retry != nullptr) retry->close();
    });
    return false;
  }
  CTessaryDoc* doc = frame.document();
  if (doc == nullptr || frames_of(doc).size() > 1) return true;  // another window still shows it
  return docs_.CloseDocument(doc);
}

void CMainFrame::close_document(CTessaryDoc* doc) {
  if (doc == nullptr || !docs_.holds(doc)) return;
  if (DllDoClose() != 0) {
    QTimer::singleShot(kIdleMilliseconds, this, [this, doc] { close_document(doc); });
    return;
  }
  docs_.CloseDocument(doc);
}

// ---- placement

void CMainFrame::place_and_show(bool opening) {
  const desk::ScreenMetrics metrics = screen_metrics(this);
  const std::optional<QRect> saved =
      desk::saved_placement(QString::fromStdString(profile_.read("Window", "Position", "")), metrics);
  setGeometry(saved.value_or(desk::default_placement(metrics)));
  // A layout that does not fit the bars any more is ignored.
  if (const QByteArray bars = settings_.value("Toolbar/State").toByteArray(); !bars.isEmpty()) restoreState(bars);
  palettes_->restore();
  // Out of sight, a window would keep the files' questions and messages out of sight with it.
  const bool minimized = !opening && profile_.read_int("Window", "Minimized", 0) != 0;
  const bool maximized = profile_.read_int("Window", "Maximized", 0) != 0;
  placing_ = true;
  // The window manager frames the window a little later: the frame is checked until then.
  auto* placing = new QTimer(this);
  placing->setInterval(kPlacingCheckMilliseconds);
  connect(placing, &QTimer::timeout, this, &CMainFrame::keep_on_screen);
  placing->start();
  QTimer::singleShot(kPlacingMilliseconds, this, [this, placing] {
    placing_ = false;
    placing->deleteLater();
  });
  if (minimized)
    showMinimized();
  else if (maximized)
    showMaximized();
  else
    show();
  keep_on_screen();
}

void CMainFrame::keep_on_screen() {
  if (!placing_ || !isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  const QScreen* shown_on = screen();
  if (shown_on == nullptr) return;
  // A place worked out from a geometry the window manager has changed since would put back the
  // size or place the user just gave the window; the next check sees the window where it is.
  if (desk::geometry_change_pending(*this)) return;
  const QRect window = geometry();
  const QRect kept =
      desk::kept_on_screen(window, desk::window_frame_margins(*this), shown_on->availableGeometry(), minimumSize());
  if (kept != window) setGeometry(kept);
}

void CMainFrame::save_layout() {
  profile_.write("Window", "Position", desk::placement_text(normalGeometry()).toStdString());
  profile_.write_int("Window", "Minimized", isMinimized() ? 1 : 0);
  profile_.write_int("Window", "Maximized", isMaximized() ? 1 : 0);
  for (desk::CommandToolBar* bar : bars_)
    if (layout_saved(bar->info().id)) bar->save_state(settings_);
  palettes_->save();
  settings_.setValue("Toolbar/State", saveState());
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The main window takes the floating palettes back when it becomes active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && palettes_ != nullptr) palettes_->reown(this);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // A running calculation is asked to stop; the close is tried again once it has.
  if (DllDoClose() != 0) {
    event->ignore();
    QTimer::singleShot(kIdleMilliseconds, this, &QWidget::close);
    return;
  }
  save_layout();
  if (!docs_.CloseAll()) {
    event->ignore();
    return;
  }
  event->accept();
}

// ---- status bar

QString CMainFrame::calculation_text() const {
  int status = GetCompStatus() == 2 ? 2 : 0;
  if (busy_counter() > 0) status = interrupt_requested() != 0 ? 3 : 1;
  return QString::fromUtf8(kCalcTexts[static_cast<size_t>(status)]);
}

QString CMainFrame::page_text() const { return page_ > 0 ? QStringLiteral("Page %1").arg(page_) : QString(); }

void CMainFrame::update_status() {
  const QString calc = calculation_text();
  if (calc_pane_->text() != calc) calc_pane_->setText(calc);
  CChildFrame* child = active_child();
  const int page = child != nullptr && child->view() != nullptr ? child->view()->core_view().current_page_number() : 0;
  if (page != page_) {
    page_ = page;
    page_pane_->setText(page_text());
  }
  for (CChildFrame* f : child_frames()) {
    f->sync_ruler();
    name_window(*f);
  }
  // The title a maximized worksheet window lends carries the modified mark of its document.
  const CTessaryDoc* doc = child != nullptr ? child->document() : nullptr;
  setWindowModified(doc != nullptr && doc->IsModified());
}

// ---- window commands

int CMainFrame::window_count() const { return static_cast<int>(child_frames().size()); }

void CMainFrame::new_window(CTessaryDoc& doc) {
  add_child_frame(&doc);
  update_status();
}

QString CMainFrame::window_title(const CChildFrame* frame) const {
  const QString name = document_name(frame->document());
  const std::vector<CChildFrame*> windows = frames_of(frame->document());
  if (windows.size() < 2) return name;
  const auto at = std::find(windows.begin(), windows.end(), frame);
  return QStringLiteral("%1:%2").arg(name).arg(at - windows.begin() + 1);
}

std::vector<std::string> CMainFrame::window_titles() const {
  std::vector<std::string> titles;
  for (const CChildFrame* f : child_frames()) titles.push_back(window_title(f).toStdString());
  return titles;
}

int CMainFrame::active_window() const {
  const std::vector<CChildFrame*> frames = child_frames();
  const auto at = std::find(frames.begin(), frames.end(), active_child());
  return at != frames.end() ? static_cast<int>(at - frames.begin()) : -1;
}

void CMainFrame::activate_window(int index) {
  const std::vector<CChildFrame*> frames = child_frames();
  if (index < 0 || static_cast<size_t>(index) >= frames.size()) return;
  CChildFrame* frame = frames[static_cast<size_t>(index)];
  if (frame->isMinimized()) frame->showNormal();
  mdi_->setActiveSubWindow(frame);
  if (frame->view() != nullptr) frame->view()->setFocus();
}

void CMainFrame::window_next(bool forward) {
  // Round the whole list in the order it shows, not between the last two active.
  const int count = window_count();
  if (count == 0) return;
  const int now = active_window();
  activate_window(now < 0 ? 0 : (now + (forward ? 1 : count - 1)) % count);
}

void CMainFrame::more_windows() {
  const std::vector<std::string> titles = window_titles();
  const std::optional<int> chosen = desk::choose_window(this, titles, active_window());
  if (chosen) activate_window(*chosen);
}

void CMainFrame::window_cascade() { mdi_->cascadeSubWindows(); }

void CMainFrame::tile(Qt::Orientation orientation) {
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!w->isMinimized() && !w->isHidden()) shown.push_back(w);
  if (shown.empty()) return;
  const QSize area = mdi_->viewport()->size();
  const int n = static_cast<int>(shown.size());
  for (int i = 0; i < n; ++i) {
    shown[static_cast<size_t>(i)]->showNormal();
    if (orientation == Qt::Horizontal)  // one above another, each the whole width
      shown[static_cast<size_t>(i)]->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
    else
      shown[static_cast<size_t>(i)]->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
  }
}

void CMainFrame::window_tile_horizontal() { tile(Qt::Horizontal); }
void CMainFrame::window_tile_vertical() { tile(Qt::Vertical); }

void CMainFrame::window_arrange_icons() {
  int x = 0;
  const int bottom = mdi_->viewport()->height();
  for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isMinimized()) continue;
    w->move(x, bottom - w->height());
    x += w->width();
  }
}


void CMainFrame::close_all_windows() {
  for (CChildFrame* f : child_frames())
    if (!f->close()) return;
}

bool CMainFrame::bar_visible(int command) const {
  if (command == kStatusBarCommand) return statusBar()->isVisible();
  if (const int palette = desk::FloatingPalettes::palette_of_command(command); palette >= 0)
    return palettes_->visible(palette);
  const desk::CommandToolBar* bar = toolbar(command - 0x8000);
  return bar != nullptr && bar->isVisible();
}

void CMainFrame::toggle_bar(int command) {
  // An e-book window that was active (it owns the palettes then) stays in front of the main
  // window: a palette shown may have taken the activation.
  QWidget* active = QApplication::activeWindow();
  const QPointer<QWidget> book = active != nullptr && active != this && active == palettes_->owner() ? active : nullptr;
  if (command == kStatusBarCommand) {
    statusBar()->setVisible(!statusBar()->isVisible());
  } else if (const int palette = desk::FloatingPalettes::palette_of_command(command); palette >= 0) {
    palettes_->set_visible(palette, !palettes_->visible(palette));
  } else if (desk::CommandToolBar* bar = toolbar(command - 0x8000)) {
    bar->setVisible(!bar->isVisible());
  }
  if (!book.isNull()) {
    book->raise();
    book->activateWindow();
  }
}

// ---- files

void CMainFrame::file_new() { docs_.NewDocument(); }
void CMainFrame::file_new_from_template() { docs_.NewFromChosenTemplate(this); }
void CMainFrame::file_open() { docs_.PromptAndOpen(this); }

void CMainFrame::open_url() {
  bool ok = false;
  const QString url = QInputDialog::getText(this, tr("Open URL"), tr("Web location of the worksheet:"),
                                            QLineEdit::Normal, QString(), &ok);
  if (ok && !url.trimmed().isEmpty()) docs_.OpenDocumentFile(url.trimmed());
}

void CMainFrame::open_recent(int index) {
  const QStringList& entries = docs_.recent_files().entries();
  if (index < 0 || index >= entries.size()) return;
  // An entry that no longer opens leaves the list.
  if (docs_.OpenDocumentFile(entries[index]) == nullptr) docs_.recent_files().Remove(index);
}

std::vector<std::string> CMainFrame::recent_files() const {
  std::vector<std::string> names;
  for (const QString& entry : const_cast<CTSDocManager&>(docs_).recent_files().entries())
    names.push_back(entry.toStdString());
  return names;
}

void CMainFrame::file_close(CTessaryDoc& doc) {
  // After the command's event has ended: the document's windows go with it.
  CTessaryDoc* target = &doc;
  QTimer::singleShot(0, this, [this, target] { close_document(target); });
}

void CMainFrame::file_save(CTessaryDoc& doc) { docs_.SaveDocument(&doc); }
void CMainFrame::file_save_as(CTessaryDoc& doc) { docs_.SaveDocumentAs(&doc); }
void CMainFrame::file_print(CTessaryDoc& doc) { docs_.Print(&doc, this); }
void CMainFrame::file_print_preview(CTessaryDoc& doc) { docs_.PrintPreview(&doc, this); }

void CMainFrame::file_print_setup() {
  if (!printer_) printer_ = std::make_unique<QPrinter>();
  QPageSetupDialog dialog(printer_.get(), this);
  dialog.exec();
}

void CMainFrame::export_pdf(CTessaryDoc& doc) { docs_.ExportPdf(&doc, this); }
void CMainFrame::export_web_page(CTessaryDoc& doc) { docs_.ExportWebPage(&doc, this); }

void CMainFrame::exit_application() { QTimer::singleShot(0, this, &QWidget::close); }

// ---- dialogs and help

void CMainFrame::preferences() {
  desk::PreferencesHooks hooks;
  hooks.set_win_keys = [this](bool standard) { set_win_keys(standard ? 1 : 0); };
  hooks.set_smart_equal_signs = [](bool on) { CTessaryApp::set_smart_equal_signs(on); };
  desk::run_preferences(this, profile_, hooks);
}
void CMainFrame::about() { desk::show_about(this); }
void CMainFrame::tip_of_the_day() { desk::show_tip_of_the_day(this, false); }

void CMainFrame::help_contents() {
  if (desk::show_help_page("index.html")) return;
  MessageBoxRequest box{MessageBoxKind::warning, "Tessary", "The help pages are not installed with this program.", false};
  application_host().show_message(box);
}

std::optional<int> CMainFrame::ask_zoom(int current_percent) {
  const int percent = desk::run_zoom_dialog(this, current_percent);
  if (percent == 0) return std::nullopt;
  return percent;
}

int CMainFrame::ask_line_count(bool insert, int maximum) {
  return desk::run_line_count_dialog(this, insert, maximum);
}

int CMainFrame::ask_goto_page(int page_count, int current_page) {
  return desk::run_goto_page_dialog(this, page_count, current_page);
}

void CMainFrame::error_trace_dialog(CTessaryDoc& doc, docDocumentView& view) {
  docDocument* core = doc.core();
  docRegion* current = core != nullptr ? core->current_region() : nullptr;
  eqRegion* region = current != nullptr ? current->castToEq() : nullptr;
  if (region != nullptr) desk::run_error_trace(this, *core, *region, &view);
}

bool CMainFrame::worksheet_dialog(CTessaryDoc& doc, bool (*run)(QWidget*, docDocument&), bool changes) {
  docDocument* core = doc.core();
  if (core == nullptr || !run(this, *core)) return false;
  if (changes) doc.SetModifiedFlag(true);
  return true;
}

bool CMainFrame::protect_dialog(CTessaryDoc& doc, bool unprotect) {
  return worksheet_dialog(doc, unprotect ? desk::run_unprotect_dialog : desk::run_protect_dialog, true);
}

bool CMainFrame::properties_dialog(CTessaryDoc& doc) { return worksheet_dialog(doc, desk::run_properties, true); }

bool CMainFrame::paste_special_dialog(CTessaryDoc& doc) {
  return worksheet_dialog(doc, desk::run_paste_special, true);
}

bool CMainFrame::area_lock_dialog(CTessaryDoc& doc, bool unlock) {
  return worksheet_dialog(doc, unlock ? desk::run_unlock_dialog : desk::run_lock_dialog, true);
}

void CMainFrame::web_options() { desk::show_web_options(this); }

std::optional<std::string> CMainFrame::ask_include_file(bool) {
  const QString path = QFileDialog::getOpenFileName(this, tr("Include Worksheet"), QString(),
                                                    tr("Worksheets (*.tsd *.tst);;All files (*)"));
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

std::optional<long> CMainFrame::choose_color(long initial) { return choose_color_of_kind(initial, -1); }

// The colour box works on colour values with red in the low byte; the commands pass 0xRRGGBB.
std::optional<long> CMainFrame::choose_color_of_kind(long initial, int kind) {
  const auto r = static_cast<uint32_t>((initial >> 16) & 0xff), g = static_cast<uint32_t>((initial >> 8) & 0xff),
             b = static_cast<uint32_t>(initial & 0xff);
  uint32_t colour = r | (g << 8) | (b << 16);
  bool is_default = false;
  if (!desk::choose_color(this, kind, colour, is_default)) return std::nullopt;
  if (is_default) return -1;
  return (static_cast<long>(colour & 0xff) << 16) | static_cast<long>(colour & 0xff00) |
         static_cast<long>((colour >> 16) & 0xff);
}

void CMainFrame::show_status_text(const std::string& text) { statusBar()->showMessage(QString::fromStdString(text)); }
