#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

#include "media_output.h"

namespace desk {
namespace {

class QtMediaOutput final : public MediaOutput {
 public:
  QtMediaOutput(QWidget* window, MediaOutputEvents events)
      : player_(new QMediaPlayer(window)), video_(new QVideoWidget(window)), events_(std::move(events)) {
    player_->setAudioOutput(new QAudioOutput(player_));
    player_->setVideoOutput(video_);
    QObject::connect(player_, &QMediaPlayer::durationChanged, player_, [this](qint64 d) {
      if (events_.duration_changed) events_.duration_changed(d);
    });
    QObject::connect(player_, &QMediaPlayer::positionChanged, player_, [this](qint64 p) {
      if (events_.position_changed) events_.position_changed(p);
    });
    QObject::connect(player_, &QMediaPlayer::playbackStateChanged, player_, [this](QMediaPlayer::PlaybackState s) {
      if (events_.playing_changed) events_.playing_changed(s == QMediaPlayer::PlayingState);
    });
  }
  ~QtMediaOutput() override { delete player_; }

  QWidget* video() override { return video_; }
  void set_source(const std::string& path) override {
    if (player_) player_->setSource(path.empty() ? QUrl() : QUrl::fromLocalFile(QString::fromStdString(path)));
  }
  void set_position(qint64 milliseconds) override {
    if (player_) player_->setPosition(milliseconds);
  }
  void play() override {
    if (player_) player_->play();
  }
  void pause() override {
    if (player_) player_->pause();
  }
  bool playing() const override { return player_ && player_->playbackState() == QMediaPlayer::PlayingState; }

 private:
  // Children of the window: gone with it when it goes first.
  QPointer<QMediaPlayer> player_;
  QPointer<QVideoWidget> video_;
  MediaOutputEvents events_;
};

}  // namespace
}  // namespace desk

extern "C" __attribute__((visibility("default"))) desk::MediaOutput* ts_make_media_output(QWidget* window,
                                                                                          desk::MediaOutputEvents events) {
  return new desk::QtMediaOutput(window, std::move(events));
}
