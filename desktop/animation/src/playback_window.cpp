#include "desktop/playback_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "animation/animation.h"
#include "desktop/animation_windows.h"
#include "media_output.h"
#include "platform/message_texts.h"
#include "platform/module.h"

namespace desk {

// Paints the current frame at its own size, centred; scaled down to fit a smaller window.
class PlaybackFrameView : public QWidget {
 public:
  explicit PlaybackFrameView(const AnimationPlayer& player, QWidget* parent) : QWidget(parent), player_(player) {
    setMinimumSize(80, 60);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
  }
  QRect image_rect() const {
    const QSize frame = player_.image().size();
    if (frame.isEmpty()) return {};
    const QSize shown = frame.width() <= width() && frame.height() <= height()
                            ? frame
                            : frame.scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
  }
  QSize sizeHint() const override {
    const QSize frame = player_.image().size();
    return frame.isEmpty() ? QSize(300, 200) : frame;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (player_.image().isNull()) return;
    QPainter painter(this);
    painter.drawImage(image_rect(), player_.image());
  }

 private:
  const AnimationPlayer& player_;
};

QString qt_filter_from_pairs(const std::string& pairs) {
  QStringList parts = QString::fromStdString(pairs).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    QString pattern = parts[i + 1];
    pattern.replace(';', ' ');
    pattern.replace("*.*", "*");
    filters << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
  }
  return filters.join(QStringLiteral(";;"));
}

PlaybackWindow::PlaybackWindow(QWidget* parent, bool child)
    : QWidget(parent, child ? Qt::Widget : Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8(kPlaybackCaption));
  frames_ = new PlaybackFrameView(player_, this);
  auto* screen = new QWidget(this);
  stack_ = new QStackedLayout(screen);
  stack_->addWidget(frames_);
  play_ = new QToolButton(this);
  play_->setText(tr("Play"));
  play_->setEnabled(false);
  trackbar_ = new QSlider(Qt::Horizontal, this);
  trackbar_->setEnabled(false);
  auto* menu_button = new QToolButton(this);
  menu_button->setText(tr("Menu"));
  menu_button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(menu_button);
  menu->addAction(QString::fromUtf8(Msg("Open")), this, &PlaybackWindow::open_from_dialog);
  menu->addAction(QString::fromUtf8(Msg("Copy")), this, &PlaybackWindow::copy_frame);
  menu_button->setMenu(menu);
  auto* controls = new QHBoxLayout;
  controls->addWidget(play_);
  controls->addWidget(trackbar_, 1);
  controls->addWidget(menu_button);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(screen, 1);
  layout->addLayout(controls);
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &PlaybackWindow::next_frame);
  connect(play_, &QToolButton::clicked, this, [this] { playing() ? stop() : play(); });
  connect(trackbar_, &QSlider::valueChanged, this, [this](int value) {
    if (updating_trackbar_) return;
    if (player_.source() == AnimationPlayer::Source::Frames) {
      player_.seek(static_cast<size_t>(value));
      frames_->update();
    } else if (media_) {
      media_->set_position(value);
    }
  });
  register_playback_window(this);
}

PlaybackWindow::~PlaybackWindow() {
  unregister_playback_window(this);
  media_.reset();
}

void PlaybackWindow::closeEvent(QCloseEvent* event) {
  close_media();
  unregister_playback_window(this);
  event->accept();
}

intptr_t PlaybackWindow::open(const std::string& path) {
  close_media();
  const intptr_t rc = player_.open(path);
  if (rc != 0) return rc;
  setWindowTitle(QStringLiteral("%1 - %2").arg(QString::fromUtf8(kPlaybackCaption),
                                               QString::fromStdString(path).section('/', -1)));
  play_->setEnabled(true);
  trackbar_->setEnabled(true);
  if (player_.source() == AnimationPlayer::Source::Frames) {
    stack_->setCurrentWidget(frames_);
    updating_trackbar_ = true;
    trackbar_->setRange(0, static_cast<int>(player_.frame_count()) - 1);
    trackbar_->setValue(0);
    updating_trackbar_ = false;
    frames_->updateGeometry();
    adjustSize();
    frames_->update();
  } else {
    if (!ensure_media()) {
      close_media();
      return kMciCannotLoadDriver;
    }
    stack_->setCurrentWidget(media_->video());
    media_->set_source(path);
  }
  return 0;
}

bool PlaybackWindow::ensure_media() {
  if (media_) return true;
  // Loaded once and kept: outputs of every window live in it.
  static const HMODULE module = LoadLibraryA(kMediaOutputModule);
  const auto make = module != nullptr ? ts::module_symbol<MakeMediaOutputEntry>(module, kMediaOutputEntry) : nullptr;
  if (make == nullptr) return false;
  const auto quietly = [this](auto&& show) {
    updating_trackbar_ = true;
    show();
    updating_trackbar_ = false;
  };
  MediaOutputEvents events;
  events.duration_changed = [this, quietly](qint64 d) {
    quietly([&] { trackbar_->setRange(0, static_cast<int>(std::min<qint64>(d, INT32_MAX))); });
  };
  events.position_changed = [this, quietly](qint64 p) {
    quietly([&] { trackbar_->setValue(static_cast<int>(std::min<qint64>(p, INT32_MAX))); });
  };
  events.playing_changed = [this](bool playing) { play_->setText(playing ? tr("Stop") : tr("Play")); };
  media_.reset(make(this, std::move(events)));
  stack_->addWidget(media_->video());
  return true;
}

void PlaybackWindow::close_media() {
  stop();
  if (media_) media_->set_source({});
  player_.close();
  play_->setEnabled(false);
  trackbar_->setEnabled(false);
  setWindowTitle(QString::fromUtf8(kPlaybackCaption));
  frames_->update();
}

void PlaybackWindow::play() {
  if (player_.source() == AnimationPlayer::Source::Frames) {
    // From the start again once the last frame was reached.
    if (player_.position() + 1 >= player_.frame_count()) {
      player_.seek(0);
      show_position();
    }
    timer_->start(player_.interval_ms());
    play_->setText(tr("Stop"));
  } else if (player_.source() == AnimationPlayer::Source::Media && media_) {
    media_->play();
  }
}

void PlaybackWindow::stop() {
  timer_->stop();
  if (media_) media_->pause();
  play_->setText(tr("Play"));
}

bool PlaybackWindow::playing() const {
  if (timer_->isActive()) return true;
  return media_ && media_->playing();
}

void PlaybackWindow::next_frame() {
  if (!player_.advance()) {
    stop();
    return;
  }
  show_position();
}

void PlaybackWindow::show_position() {
  updating_trackbar_ = true;
  trackbar_->setValue(static_cast<int>(player_.position()));
  updating_trackbar_ = false;
  frames_->update();
}

QImage PlaybackWindow::shown_frame() const {
  const QRect r = frames_->image_rect();
  if (r.isEmpty()) return {};
  return frames_->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

void PlaybackWindow::open_from_dialog() {
  const QString file = QFileDialog::getOpenFileName(this, QString::fromUtf8(Msg("OpenAVI")), QString(),
                                                    qt_filter_from_pairs(Msg("VFW")));
  if (!file.isEmpty()) open(file.toStdString());
}

void PlaybackWindow::copy_frame() const {
  if (!player_.image().isNull()) QApplication::clipboard()->setImage(player_.image());
}

}  // namespace desk
