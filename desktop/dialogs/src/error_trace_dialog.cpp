#include "desktop/error_trace_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/modal_runner.h"
#include "platform/message_texts.h"
#include "sheetcore/document_view.h"
#include "sheetdialogs/error_trace.h"

namespace desk {

CErrorTraceDlg::CErrorTraceDlg(errortrace::ErrorTrace& trace, QWidget* parent) : QDialog(parent), trace_(trace) {
  setWindowTitle(tr("Trace Error"));
  auto* layout = new QVBoxLayout(this);
  message = new QLabel(QString::fromUtf8(Msg(trace.message().c_str())), this);
  message->setWordWrap(true);
  layout->addWidget(message);
  step = new QLabel(this);
  layout->addWidget(step);
  auto* moves = new QHBoxLayout;
  first = new QPushButton(tr("&First"), this);
  previous = new QPushButton(tr("&Previous"), this);
  next = new QPushButton(tr("&Next"), this);
  last = new QPushButton(tr("&Last"), this);
  const std::pair<QPushButton*, errortrace::ErrorTrace::Move> buttons[] = {
      {first, errortrace::ErrorTrace::first},
      {previous, errortrace::ErrorTrace::previous},
      {next, errortrace::ErrorTrace::next},
      {last, errortrace::ErrorTrace::last}};
  for (const auto& [button, move] : buttons) {
    button->setAutoDefault(false);
    moves->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, m = move] { go(m); });
  }
  layout->addLayout(moves);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
  close = box->button(QDialogButtonBox::Close);
  layout->addWidget(box);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  update_buttons();
}

void CErrorTraceDlg::update_buttons() {
  first->setEnabled(trace_.enabled(errortrace::ErrorTrace::first));
  previous->setEnabled(trace_.enabled(errortrace::ErrorTrace::previous));
  next->setEnabled(trace_.enabled(errortrace::ErrorTrace::next));
  last->setEnabled(trace_.enabled(errortrace::ErrorTrace::last));
  step->setText(trace_.usable() > 0 ? tr("Error %1 of %2").arg(trace_.current() + 1).arg(trace_.usable())
                                    : tr("The source of this error cannot be traced."));
}

void CErrorTraceDlg::go(int m) {
  if (!trace_.move(static_cast<errortrace::ErrorTrace::Move>(m)))
    show_message_box(this, tr("The error lies in a collapsed area. Expand the area to follow the trace."), true);
  update_buttons();
}

void CErrorTraceDlg::done(int result) {
  if (isVisible()) trace_.close();
  QDialog::done(result);
}

void run_error_trace(QWidget* parent, docDocument& doc, eqRegion& region, docDocumentView* view) {
  errortrace::ErrorTrace trace(doc, region);
  if (view != nullptr)
    trace.reveal = [view](const shpBox& box) {
      shpBox shown = box;
      view->ensure_visible(shown);
    };
  CErrorTraceDlg dialog(trace, parent);
  run_modal(dialog);
}

}  // namespace desk
