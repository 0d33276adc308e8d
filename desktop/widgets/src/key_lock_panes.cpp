// The lock-key panes, read from the X server's keyboard indicators (Qt tells no lock states).
#include "desktop/key_lock_panes.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QtGui/qguiapplication_platform.h>

#include "x11_key_locks.h"

namespace desk {

namespace key_lock_panes {

constexpr const char* kTexts[3] = {"CAP", "NUM", "SCRL"};

}  // namespace key_lock_panes

LockStates keyboard_lock_states() {
  LockStates states;
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return states;
  bool on[3] = {};
  read_lock_indicators(display, on);
  states.caps = on[0];
  states.num = on[1];
  states.scroll = on[2];
  return states;
}

KeyLockPanes::KeyLockPanes(QStatusBar* bar, std::initializer_list<LockKey> keys) : QObject(bar) {
  for (const LockKey key : keys) {
    const auto index = static_cast<size_t>(key);
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("LockPane") + QString::fromLatin1(key_lock_panes::kTexts[index]));
    // As wide as its text, so the bar does not move when a key changes.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString::fromLatin1(key_lock_panes::kTexts[index])) + 6);
    label->setAlignment(Qt::AlignCenter);
    bar->addPermanentWidget(label);
    panes_[index] = label;
  }
  if (qGuiApp != nullptr) qGuiApp->installEventFilter(this);
  refresh();
}

void KeyLockPanes::refresh() {
  const LockStates states = keyboard_lock_states();
  const bool on[3] = {states.caps, states.num, states.scroll};
  for (size_t i = 0; i < panes_.size(); ++i)
    if (panes_[i] != nullptr) panes_[i]->setText(on[i] ? QString::fromLatin1(key_lock_panes::kTexts[i]) : QString());
}

bool KeyLockPanes::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ApplicationActivate) {
    refresh();
  } else if (type == QEvent::KeyRelease) {
    // The lock turns as its key goes down; asked once its release arrives.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) refresh();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace desk
