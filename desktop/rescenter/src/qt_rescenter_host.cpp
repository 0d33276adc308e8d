#include "qt_rescenter_host.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QUrl>

#include "desktop/tessary_view.h"
#include "rescenter/rescenter_strings.h"
#include "rescenter/resource_center_doc.h"
#include "sheetcore/document.h"
#include "sheetcore/geometry.h"
#include "sheetcore/view_of_document.h"

namespace desk {

namespace {
QMessageBox::Icon qt_icon(rc::Icon icon) {
  switch (icon) {
    case rc::Icon::information:
      return QMessageBox::Information;
    case rc::Icon::question:
      return QMessageBox::Question;
    case rc::Icon::warning:
      return QMessageBox::Warning;
    case rc::Icon::error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

int QtRescenterHost::message_box(unsigned id, rc::Buttons buttons, rc::Icon icon) {
  QMessageBox box(qt_icon(icon), QStringLiteral("Tessary"), QString::fromUtf8(rc::rescenter_string(id)),
                  QMessageBox::NoButton, &frame_);
  switch (buttons) {
    case rc::Buttons::ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case rc::Buttons::ok_cancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case rc::Buttons::yes_no:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case rc::Buttons::yes_no_cancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return rc::IDOK;
    case QMessageBox::Yes:
      return rc::IDYES;
    case QMessageBox::No:
      return rc::IDNO;
    default:
      return rc::IDCANCEL;
  }
}

int QtRescenterHost::ask_annotation_save(const std::string& page_title) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Tessary"),
                  QStringLiteral("The annotations of \"%1\" are not saved. Do you want to save them?")
                      .arg(QString::fromStdString(page_title)),
                  QMessageBox::NoButton, &frame_);
  QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
  QPushButton* dont = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
  QPushButton* all = box.addButton(QStringLiteral("Save All"), QMessageBox::AcceptRole);
  QPushButton* none = box.addButton(QStringLiteral("Discard All"), QMessageBox::DestructiveRole);
  box.addButton(QMessageBox::Cancel);
  box.exec();
  const QAbstractButton* clicked = box.clickedButton();
  if (clicked == save) return rc::IDOK;
  if (clicked == dont) return rc::IDNO;
  if (clicked == all) return rc::kSaveAllAnswer;
  if (clicked == none) return rc::kDiscardAllAnswer;
  return rc::IDCANCEL;
}

std::string QtRescenterHost::browse_for_worksheet(const std::string& proposed) {
  const QString path = QFileDialog::getSaveFileName(&frame_, QStringLiteral("Save Worksheet"), QString::fromStdString(proposed),
                                                    QStringLiteral("Tessary File (*.tsd *.tst *.tsu);;All Files (*)"));
  return path.toStdString();
}

bool QtRescenterHost::show_html(const std::string& path) {
  if (rc::CheckPathKind(path) != rc::kPathFile) return false;
  frame_.html_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  frame_.stack_->setCurrentWidget(frame_.html_);
  return true;
}

void QtRescenterHost::show_page_view() {
  if (frame_.page_view_ != nullptr) {
    frame_.stack_->setCurrentWidget(frame_.page_view_);
    frame_.page_view_->refresh();
  }
}

void QtRescenterHost::get_scroll_position(int& x, int& y) {
  x = y = 0;
  if (CTessaryDoc* page = frame_.doc_ ? frame_.doc_->page_doc() : nullptr) {
    ViewOfDocument* view = page->core() != nullptr ? page->core()->first_view() : nullptr;
    const shpPoint origin = view != nullptr ? view->shown_at().origin : shpPoint();
    x = origin.x;
    y = origin.y;
  }
}

void QtRescenterHost::set_scroll_position(int x, int y) {
  if (CTessaryDoc* page = frame_.doc_ ? frame_.doc_->page_doc() : nullptr) {
    if (ViewOfDocument* view = page->core() != nullptr ? page->core()->first_view() : nullptr) view->show_from(shpPoint(x, y));
    if (frame_.page_view_ != nullptr) frame_.page_view_->refresh();
  }
}

void QtRescenterHost::title_changed(const std::string& title) {
  frame_.setWindowTitle(title.empty() ? QStringLiteral("Resource Center") : QString::fromStdString(title));
}

void QtRescenterHost::update_views() {
  if (frame_.page_view_ != nullptr) frame_.page_view_->refresh();
  frame_.refresh_state();
}

bool QtRescenterHost::open_outside(const std::string& place) {
  if (message_box(rc::IDS_OPEN_OUTSIDE, rc::Buttons::yes_no, rc::Icon::question) != rc::IDYES) return false;
  const QString text = QString::fromStdString(place);
  const QUrl url = rc::IsWebLocation(place) ? QUrl(text) : QUrl::fromLocalFile(text);
  return QDesktopServices::openUrl(url);
}

}  // namespace desk
