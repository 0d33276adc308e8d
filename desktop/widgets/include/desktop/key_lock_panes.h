// The status bar's panes of the lock keys: CAP, NUM and SCRL while Caps Lock, Num Lock and
// Scroll Lock are on, blank while they are off. They follow the keyboard after each lock key the
// program gets and whenever it becomes active again.
#pragma once

#include <QObject>
#include <array>

class QLabel;
class QStatusBar;

namespace desk {

enum class LockKey { caps, num, scroll };

// The lock keys' states as the display's keyboard indicators show them; all off where the
// display has none to tell (no X server, as offscreen).
struct LockStates {
  bool caps = false;
  bool num = false;
  bool scroll = false;
};
LockStates keyboard_lock_states();

class KeyLockPanes : public QObject {
  Q_OBJECT
 public:
  // Panes for the keys, in their order, at the bar's right end.
  KeyLockPanes(QStatusBar* bar, std::initializer_list<LockKey> keys);
  void refresh();
  // The pane of a key, or null when the bar has none.
  QLabel* pane(LockKey key) const { return panes_[static_cast<size_t>(key)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<QLabel*, 3> panes_{};
};

}  // namespace desk
