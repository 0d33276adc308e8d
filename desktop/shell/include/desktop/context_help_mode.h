// Help on what the user points at, where the main window's own F1 does not reach: F1 with a menu
// item highlighted opens the page of its command (the menu closes); F1 in a dialog opens the page
// of the dialog, or of the command that opened it; and the What's This mode (Help > What's This?,
// Shift+F1), in which the pointer shows a question mark and the next click opens the page of what
// it lands on (a menu item, a toolbar or palette button, a dialog) instead of acting on it; Esc
// leaves the mode. A number that has no page opens the help contents.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QWidget;

namespace desk {

class CommandActions;

class ContextHelp : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application (until destroyed); `open` shows the page of a help
  // context number.
  ContextHelp(QWidget& main_window, CommandActions& actions, std::function<void(uint32_t)> open);
  ~ContextHelp() override;
  ContextHelp(const ContextHelp&) = delete;
  ContextHelp& operator=(const ContextHelp&) = delete;

  void enter_whats_this_mode();
  void leave_whats_this_mode();
  bool in_whats_this_mode() const { return whats_this_; }

  // The help context of what a widget of a menu, bar or dialog stands for: a menu item's or
  // button's command, else the context of the widget or of its dialog; 0 for none.
  uint32_t context_of(QWidget* widget, const QPoint& local_position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool help_key(QObject* watched, QEvent* event);
  bool whats_this_click(QObject* watched, QEvent* event);
  void open_after_closing_menus(uint32_t context);

  QPointer<QWidget> main_window_;
  CommandActions& actions_;
  std::function<void(uint32_t)> open_;
  bool whats_this_ = false;
  // After a What's This click, the release and double click of that button press go nowhere.
  bool swallow_release_ = false;
};

}  // namespace desk
