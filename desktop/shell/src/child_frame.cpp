#include "desktop/child_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include "desktop/ruler_bar.h"
#include "desktop/tessary_view.h"
#include "desktop/unlock_prompt.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"

CChildFrame::CChildFrame(CTessaryDoc* doc, QWidget* parent) : QMdiSubWindow(parent), doc_(doc) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ruler_ = new desk::RulerBar(body);
  ruler_->hide();
  view_ = new CTessaryView(doc, body);
  if (doc != nullptr) desk::install_unlock_prompt(*doc);
  layout->addWidget(ruler_);
  layout->addWidget(view_, 1);
  setWidget(body);
  // Ctrl+W is the program's File Close: the window menu keeps only Ctrl+F4, or the key would be
  // bound twice and do nothing.
  if (QMenu* menu = systemMenu())
    for (QAction* action : menu->actions())
      if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  setFocusProxy(view_);
  ruler_->set_guide_view(view_->viewport());
  auto follow = [this] {
    const docDocumentView& record = view_->core_view();
    ruler_->set_origin(record.scroll_offset().x, record.zoom());
  };
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
  connect(view_, &CTessaryView::zoomChanged, this, follow);
  sync_ruler();
}

CChildFrame::~CChildFrame() = default;

bool CChildFrame::ruler_shown() const { return !ruler_->isHidden(); }


void CChildFrame::show_ruler(bool on) {
  ruler_->setVisible(on);
  ruler_->set_document(on && doc_ != nullptr ? doc_->core() : nullptr);
  if (on && doc_ != nullptr && doc_->core() != nullptr)
    ruler_->set_units(static_cast<desk::RulerUnits>(doc_->core()->GetRulerUnits() & 3));
}

void CChildFrame::toggle_ruler() {
  if (doc_ == nullptr) return;
  show_ruler(!ruler_shown());
  if (doc_->core() != nullptr) doc_->core()->NotifyRulerActivation(ruler_shown() ? 1 : 0);
}

void CChildFrame::set_ruler_units(desk::RulerUnits units) {
  ruler_->set_units(units);
  if (doc_ != nullptr && doc_->core() != nullptr) doc_->core()->SetRulerUnits(static_cast<int>(units));
}

void CChildFrame::sync_ruler() {
  if (doc_ == nullptr || doc_->core() == nullptr) return;
  const bool wanted = doc_->core()->QueryRulerActivation() != 0;
  if (wanted != ruler_shown()) show_ruler(wanted);
}

void CChildFrame::sync_title(const QString& document_name) {
  if (doc_ == nullptr) return;
  const QString title = document_name + QStringLiteral("[*]");
  if (windowTitle() != title) setWindowTitle(title);
  setWindowModified(doc_->IsModified());
}

void CChildFrame::close_without_asking() {
  closing_without_asking_ = true;
  close();
}

void CChildFrame::document_gone() {
  delete view_;
  view_ = nullptr;
  doc_ = nullptr;
  close_without_asking();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  if (doc_ != nullptr && !closing_without_asking_ && close_question_ && !close_question_(*this)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
  // A closed window is deleted later, and its document may go first: the view goes now.
  if (event->isAccepted()) {
    delete view_;
    view_ = nullptr;
    doc_ = nullptr;
  }
}
