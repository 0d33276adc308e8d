#include "desktop/splash.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "platform/message_texts.h"

namespace {

// Plain data, so that a splash destroyed late in the program's exit still finds it.
struct SplashState {
  bool enabled;
  CSplashWnd* shown;
};

SplashState& state() {
  static SplashState s{false, nullptr};
  return s;
}

// The splash picture, with fewer colours on a screen of 8 bits per pixel or fewer; null without
// a screen.
QPixmap splash_picture() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const bool few_colours = screen->depth() <= 8;
  QPixmap picture(420, 240);
  if (picture.isNull()) return {};
  QPainter painter(&picture);
  if (few_colours) {
    painter.fillRect(picture.rect(), QColor(0, 0, 128));
  } else {
    QLinearGradient shade(0, 0, 0, picture.height());
    shade.setColorAt(0, QColor(24, 64, 140));
    shade.setColorAt(1, QColor(8, 24, 64));
    painter.fillRect(picture.rect(), shade);
  }
  painter.setPen(Qt::white);
  QFont title = painter.font();
  title.setPointSize(28);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QString::fromUtf8(Msg("FeatureAppName")));
  QFont small = painter.font();
  small.setPointSize(10);
  small.setBold(false);
  painter.setFont(small);
  painter.drawText(picture.rect().adjusted(0, 0, 0, -24), Qt::AlignHCenter | Qt::AlignBottom,
                   QCoreApplication::translate("CSplashWnd", "Technical calculation worksheets"));
  return picture;
}

}  // namespace

void CSplashWnd::enable(bool on) { state().enabled = on; }
bool CSplashWnd::enabled() { return state().enabled; }
CSplashWnd* CSplashWnd::current() { return state().shown; }

CSplashWnd* CSplashWnd::show_splash(QWidget* parent) {
  if (!state().enabled || state().shown) return nullptr;
  QPixmap picture = splash_picture();
  if (picture.isNull()) return nullptr;
  auto* splash = new CSplashWnd(parent, std::move(picture));
  state().shown = splash;
  splash->show();
  return splash;
}

bool CSplashWnd::filter(const QEvent* e) {
  CSplashWnd* splash = current();
  if (splash == nullptr || e == nullptr) return false;
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      splash->hide_splash();
      return true;
    default:
      return false;
  }
}

void CSplashWnd::reset() {
  if (CSplashWnd* splash = current()) {
    state().shown = nullptr;
    delete splash;
  }
  state().enabled = false;
}

CSplashWnd::CSplashWnd(QWidget* parent, QPixmap picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(std::move(picture)), timer_(new QTimer(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setCursor(Qt::ArrowCursor);
  setFixedSize(picture_.size() + QSize(2, 2));
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &CSplashWnd::hide_splash);
  timer_->start(kShowMilliseconds);
}

CSplashWnd::~CSplashWnd() {
  if (state().shown == this) state().shown = nullptr;
}

void CSplashWnd::hide_splash() {
  timer_->stop();
  if (state().shown == this) state().shown = nullptr;
  QWidget* main = parentWidget();
  close();
  if (main != nullptr) main->repaint();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(1, 1, picture_);
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CSplashWnd::mousePressEvent(QMouseEvent* e) {
  e->accept();
  hide_splash();
}

void CSplashWnd::keyPressEvent(QKeyEvent* e) {
  e->accept();
  hide_splash();
}
