// A modeless dialog of which one stays open per process: made on first use by `make` (which may
// answer null), deleted when closed, brought to the front when asked for again.
#pragma once

#include <QPointer>

namespace desk {

template <class Dialog, class Make>
Dialog* show_single_modeless(QPointer<Dialog>& open, Make&& make) {
  if (open == nullptr) {
    open = make();
    if (open == nullptr) return nullptr;
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setModal(false);
  }
  open->show();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace desk
