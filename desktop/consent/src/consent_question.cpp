#include "desktop/consent_question.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "app/busy_section.h"
#include "desktop/modal_runner.h"
#include "sheetcore/program_services.h"
#include "sheetcore/worksheet_consent.h"

namespace desk {
namespace {

// How long a question waits for a calculation to end before it looks again.
constexpr int kBusyRetryMs = 200;

void ask_when_idle(QPointer<QWidget> parent, std::weak_ptr<WorksheetConsent> consent) {
  QString question;
  if (const std::shared_ptr<WorksheetConsent> held = consent.lock(); held != nullptr && !held->waiting().empty())
    question = QString::fromStdString(held->question());
  if (question.isEmpty()) return;
  if (busy_counter() > 0 || QApplication::activeModalWidget() != nullptr) {
    QTimer::singleShot(kBusyRetryMs, [parent, consent] { ask_when_idle(parent, consent); });
    return;
  }
  QMessageBox box(QMessageBox::Warning, QObject::tr("Access beyond the worksheet's folder"), question,
                  QMessageBox::NoButton, parent != nullptr ? parent.data() : QApplication::activeWindow());
  QPushButton* allow = box.addButton(QObject::tr("&Allow"), QMessageBox::AcceptRole);
  QPushButton* refuse = box.addButton(QObject::tr("&Refuse"), QMessageBox::RejectRole);
  box.setDefaultButton(refuse);
  box.setEscapeButton(refuse);
  // Only a button the user pressed answers: a box closed by the program's end or the desktop
  // keeps nothing.
  QAbstractButton* pressed = nullptr;
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(allow), static_cast<QAbstractButton*>(refuse)})
    QObject::connect(button, &QAbstractButton::clicked, &box, [&pressed, button] { pressed = button; });
  run_modal(box);
  // The worksheet may have closed while the box was up.
  const std::shared_ptr<WorksheetConsent> still = consent.lock();
  if (still == nullptr) return;
  if (pressed == nullptr)
    still->unanswered();
  else
    still->answer(pressed == allow);
}

}  // namespace

void install_consent_questions(ProgramServices& lent, QWidget* parent) {
  lent.ask_consent = [owner = QPointer<QWidget>(parent)](std::weak_ptr<WorksheetConsent> consent) {
    QTimer::singleShot(0, [owner, consent] { ask_when_idle(owner, consent); });
  };
}

}  // namespace desk
