// The splash window shown while the program starts: enabled by the application, shown over the
// main window, closed by its 2.5-second timer or by the first key or mouse press, which it
// consumes (the application passes every event through filter()).
#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

class CSplashWnd : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kShowMilliseconds = 2500;

  static void enable(bool on);
  static bool enabled();
  // Shows the splash over `parent` when enabled and none is showing; answers the splash shown
  // (null when none could be made).
  static CSplashWnd* show_splash(QWidget* parent);
  // A key or mouse press while the splash shows hides it; true: the event is consumed.
  static bool filter(const QEvent* e);
  // The splash showing now, else null.
  static CSplashWnd* current();
  // Hides and disables the splash (tests).
  static void reset();

  ~CSplashWnd() override;
  // Hides the splash: the window goes and the main window repaints at once.
  void hide_splash();
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  CSplashWnd(QWidget* parent, QPixmap picture);

  QPixmap picture_;
  QTimer* timer_;
};
