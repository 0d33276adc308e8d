#include "desktop/popup_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include "app/tsry_app.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/shadow_view.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace {

// Popups are tool windows without menu, minimise or maximise box.
constexpr Qt::WindowFlags kPopupFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

std::unique_ptr<CTessaryDoc> new_popup_document() {
  auto doc = std::make_unique<CTessaryDoc>(false, true);
  doc->set_unlisted(true);
  return doc;
}

int popup_handle(const CPopupFrame& frame) {
  const CTessaryDoc* doc = frame.document();
  return doc != nullptr && doc->core() != nullptr ? doc->core()->doc_handle() : -1;
}

void forget_special_window(const CPopupFrame& frame) {
  TsryApp& app = TsryApp::Instance();
  if (app.get_special_window() == popup_handle(frame)) app.set_special_window(-1);
}

// E-books draw their annotations by whether the popup is current: their windows draw anew.
void repaint_ebook_windows() {
  for (QWidget* top : QApplication::topLevelWidgets())
    for (CTessaryView* view : top->findChildren<CTessaryView*>())
      if (view->document() != nullptr && view->document()->is_handbook()) view->refresh();
}

CTessaryView* worksheet_window_of(QWidget* w) {
  for (; w != nullptr; w = w->parentWidget())
    if (auto* view = qobject_cast<CTessaryView*>(w)) return view;
  return nullptr;
}

}  // namespace

// ---- the frame

CPopupFrame::CPopupFrame(std::unique_ptr<CTessaryDoc> doc, QWidget* owner)
    : QWidget(owner, kPopupFlags), doc_(std::move(doc)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  view_ = new CTessaryShadowView(doc_.get(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
}

CPopupFrame::~CPopupFrame() {
  // The view goes before the document it shows.
  delete view_;
  view_ = nullptr;
  if (doc_) doc_->OnCloseDocument();
}

bool CPopupFrame::reload(const QString& path) {
  doc_->DeleteContents();
  doc_->SetModifiedFlag(false);
  const QByteArray local = path.toLocal8Bit();
  const bool ok = doc_->OnOpenDocument(local.constData());
  doc_->SetModifiedFlag(false);
  return ok;
}

bool CPopupFrame::reload_data(const QByteArray& bytes) {
  // The document reads worksheets from files: the bytes get one of their own, kept while the
  // document holds it.
  auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/tessary-popup-XXXXXX.tsd");
  if (!file->open() || file->write(bytes) != bytes.size() || !file->flush()) return false;
  const bool ok = reload(file->fileName());
  data_file_ = std::move(file);
  return ok;
}

void CPopupFrame::closeEvent(QCloseEvent* e) {
  if (doc_ && !doc_->CanCloseFrame()) {
    e->ignore();
    return;
  }
  e->accept();
  if (QWidget* owner = parentWidget()) {
    owner->window()->raise();
    owner->window()->activateWindow();
  }
}

QSize CPopupFrame::size_for_contents() const {
  shpBox box;
  QSize contents(200, 100);
  if (doc_->core() != nullptr && doc_->core()->get_regions_bounding_box(box))
    contents = QSize(std::max(box.right(), 1), std::max(box.bottom(), 1));
  const int frame = 2 * view_->frameWidth();
  QSize size = contents + QSize(frame, frame);
  if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 3 / 4);
  return size;
}

// ---- the popups

QString CPopupWindows::popup_title() {
  return InTable("FeaturePopupWindowTitle") ? QString::fromUtf8(Msg("FeaturePopupWindowTitle"))
                                            : tr("Popup Window");
}

QString CPopupWindows::shadow_title() { return QStringLiteral("Optimized Result"); }

CPopupWindows::CPopupWindows(QObject* parent) : QObject(parent) {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focus_moved(now); });
}

CPopupWindows::~CPopupWindows() { destroy_popup(); }

CTessaryDoc* CPopupWindows::current_document() const { return frame_ ? frame_->document() : nullptr; }

bool CPopupWindows::is_popup_frame(const QWidget* frame) const { return frame != nullptr && frame == frame_.data(); }

void CPopupWindows::destroy_popup() {
  if (CPopupFrame* frame = frame_.data()) {
    frame_ = nullptr;
    delete frame;
  }
}

void CPopupWindows::focus_moved(QWidget* now) {
  CPopupFrame* frame = frame_.data();
  CTessaryView* view = worksheet_window_of(now);
  if (frame == nullptr || view == nullptr) return;
  // The popup's own window: its worksheet is current now.
  if (view->window() == frame) {
    repaint_ebook_windows();
    return;
  }
  // Hidden at once and deleted later: the focus is still moving out of it.
  frame_ = nullptr;
  forget_special_window(*frame);
  frame->hide();
  frame->deleteLater();
  repaint_ebook_windows();
}

bool CPopupWindows::show_for(const QString& path, QPoint position, const CTessaryDoc* source) {
  if (path.isEmpty()) return false;
  if (source != nullptr && source == current_document()) return false;
  // A worksheet that cannot be read has had its box from the reading.
  return show(path, position, false) != nullptr;
}

void CPopupWindows::serve_view(CTessaryView* view) {
  if (view == nullptr || view->property("tessary-popups").toBool()) return;
  view->setProperty("tessary-popups", true);
  connect(&view->hyperlinks(), &desk::HyperlinkActions::popupRequested, view,
          [this, view](const QString& path, const QRect& rect) {
            show_for(path, view->mapToGlobal(rect.topLeft()), view->document());
          });
}

QWidget* CPopupWindows::owner() const {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != frame_.data() && active->isWindow() && !qobject_cast<QDialog*>(active))
    return active;
  return main_.data();
}

CPopupFrame* CPopupWindows::show(const QString& path, QPoint position, bool shadow) {
  return show_with([&path](CPopupFrame& frame) { return frame.reload(path); }, position, shadow);
}

CPopupFrame* CPopupWindows::show_data(const QByteArray& bytes, QPoint position, bool shadow) {
  return show_with([&bytes](CPopupFrame& frame) { return frame.reload_data(bytes); }, position, shadow);
}

template <class Load>
CPopupFrame* CPopupWindows::show_with(Load load, QPoint position, bool shadow) {
  const bool existed = frame_ != nullptr;
  if (existed) {
    // A popup showing keeps its place for the next one.
    position = frame_->geometry().topLeft();
    if (frame_->is_shadow() != shadow) destroy_popup();
  }
  const bool fresh = frame_ == nullptr;
  if (fresh) {
    frame_ = shadow ? new CShadowPopupFrame(new_popup_document(), owner())
                    : new CPopupFrame(new_popup_document(), owner());
    frame_->setWindowTitle(shadow ? shadow_title() : popup_title());
    // Queued: a frame goes while its owner's children are torn down, when no window may be walked.
    connect(frame_.data(), &QObject::destroyed, this, [] { repaint_ebook_windows(); }, Qt::QueuedConnection);
  }
  if (!load(*frame_)) {
    destroy_popup();
    return nullptr;
  }
  // Its worksheet, made current with its window, is the special window while it shows.
  TsryApp::Instance().set_special_window(popup_handle(*frame_));
  repaint_ebook_windows();
  frame_->view()->refresh();
  frame_->setGeometry(QRect(position, frame_->size_for_contents()));
  if (fresh) frame_->show();
  frame_->view()->viewport()->update();
  Q_EMIT popupShown(frame_->document());
  return frame_.data();
}
