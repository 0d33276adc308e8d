#include "desktop/animation_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/program_registry.h"
#include "desktop/animation_library.h"
#include "desktop/worksheet_frames.h"
#include "platform/message_texts.h"
#include "sheetcore/document_view.h"
#include "sheetcore/program_services.h"
#include "sheetcore/region_selection.h"

namespace desk {

namespace {

AnimationWindow*& open_animation_window() {
  static AnimationWindow* window = nullptr;
  return window;
}

void take_animation_band(const shpBox& band, docDocumentView* view) {
  if (AnimationWindow* w = open_animation_window(); w != nullptr)
    w->take_rectangle(shpRect(band.left(), band.top(), band.right(), band.bottom()), view);
}

}  // namespace

AnimationWindow* AnimationWindow::current() { return open_animation_window(); }

AnimationWindow::AnimationWindow(QWidget* parent, SourceMaker make_source)
    : QDialog(parent), make_source_(std::move(make_source)) {
  setWindowTitle(QString::fromUtf8(Msg("AnimationCaption")));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  if (!make_source_)
    make_source_ = [](docDocumentView* view, const shpRect& rect) -> std::unique_ptr<AnimationFrameSource> {
      if (view == nullptr || view->document() == nullptr) return nullptr;
      return std::make_unique<WorksheetFrameSource>(*view->document(), rect);
    };
  from_ = new QSpinBox(this);
  to_ = new QSpinBox(this);
  fps_ = new QSpinBox(this);
  for (QSpinBox* box : {from_, to_}) box->setRange(-1000000, 1000000);
  fps_->setRange(0, 1000000);
  to_->setValue(9);
  fps_->setValue(10);
  frame_ = new QLabel(this);
  preview_ = new QLabel(this);
  preview_->setMinimumSize(112, 95);
  preview_->setAlignment(Qt::AlignCenter);
  animate_ = new QPushButton(tr("&Animate"), this);
  save_ = new QPushButton(tr("&Save As..."), this);
  close_ = new QPushButton(tr("&Close"), this);
  animate_->setEnabled(false);
  save_->setEnabled(false);
  auto* form = new QFormLayout;
  form->addRow(tr("&From:"), from_);
  form->addRow(tr("&To:"), to_);
  form->addRow(tr("Frames per &second:"), fps_);
  form->addRow(tr("Frame:"), frame_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(animate_);
  buttons->addWidget(save_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Drag a rectangle over the worksheet, then choose the range of FRAME."), this));
  layout->addLayout(form);
  layout->addWidget(preview_, 1);
  layout->addLayout(buttons);
  connect(animate_, &QPushButton::clicked, this, [this] { animate(); });
  connect(close_, &QPushButton::clicked, this, &AnimationWindow::reject);
  connect(save_, &QPushButton::clicked, this, [this] {
    const std::string name = ask_save_name();
    if (!name.empty()) save_as(name);
  });
  ask_stop = [this] {
    return QMessageBox::question(this, QString::fromUtf8(Msg("FeatureAppName")), QString::fromUtf8(Msg("InterruptQuery")),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
  };
  ask_save_name = [this] {
    return QFileDialog::getSaveFileName(this, QString::fromUtf8(Msg("SaveAnimationTitle")), QString(),
                                        QStringLiteral("AVI (*.avi)"))
        .toStdString();
  };
  open_animation_window() = this;
  set_animation_recording_window(this);
}

AnimationWindow::~AnimationWindow() {
  if (open_animation_window() == this) {
    open_animation_window() = nullptr;
    erase_drag_rectangle();
  }
  set_animation_recording_window(nullptr);
}

void AnimationWindow::take_rectangle(const shpRect& rect, docDocumentView* view) {
  if (recorder_.running()) return;
  rect_ = rect;
  view_ = view;
  const bool big = std::abs(rect.right() - rect.left()) >= 5 && std::abs(rect.bottom() - rect.top()) >= 5;
  animate_->setEnabled(big && view != nullptr);
}

void AnimationWindow::set_range(int from, int to, long frames_per_second) {
  from_->setValue(from);
  to_->setValue(to);
  fps_->setValue(static_cast<int>(frames_per_second));
}

RecordingResult AnimationWindow::animate() {
  if (!animation_frame_rate_valid(fps_->value())) {
    animation_message(tr("Enter a number of frames per second from 1 to 32000.").toStdString());
    fps_->setFocus();
    return RecordingResult::InvalidRange;
  }
  std::unique_ptr<AnimationFrameSource> source = make_source_(view_, rect_);
  if (source == nullptr) return RecordingResult::FrameFailed;
  for (QPushButton* b : {animate_, save_, close_}) b->setEnabled(false);
  const RecordingResult result =
      recorder_.record({from_->value(), to_->value(), fps_->value()}, *source, [this](int frame) {
        frame_->setText(QString::number(frame));
        QApplication::processEvents();  // the window's Close stays answered between frames
      });
  animate_->setEnabled(true);
  close_->setEnabled(true);
  save_->setEnabled(!recorder_.movie().empty());
  if (result == RecordingResult::Done) frame_->setText(QString::number(to_->value()));
  return result;
}

bool AnimationWindow::save_as(const std::string& path) { return recorder_.save_as(path); }

void AnimationWindow::reject() {
  if (recorder_.running()) {
    if (ask_stop()) recorder_.stop();
    return;
  }
  QDialog::reject();
  close();
}

void register_animation_window(ProgramRegistry& registry, ProgramServices& lent, QWidget* main_window) {
  lent.band_watcher.watching = [] { return open_animation_window() != nullptr; };
  lent.band_watcher.take = &take_animation_band;
  registry.open_animation = [main_window](CommandContext&) {
    if (AnimationWindow::current() != nullptr) {
      AnimationWindow::current()->raise();
      return;
    }
    auto* window = new AnimationWindow(main_window);
    window->show();
  };
}

}  // namespace desk
