#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "desktop/graph_tool_windows.h"
#include "graphformat/current_plot.h"
#include "graph_view_text.h"
#include "platform/message_texts.h"

namespace desk {

namespace graph_tool_window_views {

QString message(const char* key) { return QString::fromUtf8(Msg(key)); }

QLineEdit* read_only_field() {
  auto* field = new QLineEdit;
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

struct OpenToolWindow {
  QPointer<QDialog> window;
  docDocument* document = nullptr;
};

OpenToolWindow& open_window(bool zoom) {
  static OpenToolWindow windows[2];
  return windows[zoom ? 0 : 1];
}

// Copies a read-out; an empty one only beeps.
void copy_text(const QLineEdit* field) {
  if (field->text().isEmpty()) {
    QApplication::beep();
    return;
  }
  QApplication::clipboard()->setText(field->text());
}

}  // namespace graph_tool_window_views

ZoomToolWindow::ZoomToolWindow(std::unique_ptr<GraphToolHost> host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), model_(std::make_unique<ZoomToolModel>(*host_)) {
  using namespace graph_tool_window_views;
  setModal(false);
  auto* layout = new QGridLayout(this);
  const char* names[ZoomToolModel::FIELD_COUNT] = {"X-Min", "X-Max", "Y-Min", "Y-Max", "Radius"};
  for (int f = 0; f < ZoomToolModel::FIELD_COUNT; ++f) {
    captions[f] = new QLabel(tr(names[f]));
    fields[f] = read_only_field();
    layout->addWidget(captions[f], f, 0);
    layout->addWidget(fields[f], f, 1);
  }
  zoom_button = new QPushButton(tr("&Zoom"));
  unzoom_button = new QPushButton(tr("&Unzoom"));
  full_view_button = new QPushButton(tr("&Full View"));
  auto* ok = new QPushButton(tr("OK"));
  auto* cancel = new QPushButton(tr("Cancel"));
  layout->addWidget(zoom_button, 0, 2);
  layout->addWidget(unzoom_button, 1, 2);
  layout->addWidget(full_view_button, 2, 2);
  layout->addWidget(ok, 3, 2);
  layout->addWidget(cancel, 4, 2);
  connect(zoom_button, &QPushButton::clicked, this, [this] {
    model_->zoom();
    refresh();
  });
  connect(unzoom_button, &QPushButton::clicked, this, [this] {
    model_->unzoom();
    refresh();
  });
  connect(full_view_button, &QPushButton::clicked, this, [this] {
    model_->full_view();
    refresh();
  });
  connect(ok, &QPushButton::clicked, this, &ZoomToolWindow::accept);
  connect(cancel, &QPushButton::clicked, this, &ZoomToolWindow::reject);
  model_->activate();
  refresh();
}

ZoomToolWindow::~ZoomToolWindow() = default;

// Only what differs is set: an idle pass that changes nothing makes no further events.
void ZoomToolWindow::refresh() {
  const bool polar = model_->polar_layout();
  const QString title = graph_tool_window_views::message(model_->title_key());
  if (windowTitle() != title) setWindowTitle(title);
  for (int f = 0; f < ZoomToolModel::FIELD_COUNT; ++f) {
    const bool shown = (f == ZoomToolModel::RADIUS) == polar;
    if (captions[f]->isVisibleTo(this) != shown) captions[f]->setVisible(shown);
    if (fields[f]->isVisibleTo(this) != shown) fields[f]->setVisible(shown);
    const QString text = graph_view_text(model_->field(static_cast<ZoomToolModel::Field>(f)));
    if (fields[f]->text() != text) fields[f]->setText(text);
  }
  const auto enable = [](QPushButton* button, bool on) {
    if (button->isEnabled() != on) button->setEnabled(on);
  };
  enable(zoom_button, model_->can_zoom());
  enable(unzoom_button, model_->can_unzoom());
  enable(full_view_button, model_->can_full_view());
}

void ZoomToolWindow::OnIdleTime() {
  if (isVisible()) refresh();
}

void ZoomToolWindow::accept() {
  model_->ok();
  QDialog::accept();
}

void ZoomToolWindow::reject() {
  model_->cancel();
  QDialog::reject();
}

bool ZoomToolWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) model_->activate();
  return QDialog::event(e);
}

CrossHairWindow::CrossHairWindow(std::unique_ptr<GraphToolHost> host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), model_(std::make_unique<CrossHairModel>(*host_)) {
  using namespace graph_tool_window_views;
  setModal(false);
  auto* layout = new QGridLayout(this);
  first_caption = new QLabel;
  second_caption = new QLabel;
  first = read_only_field();
  second = read_only_field();
  copy_first = new QPushButton;
  copy_second = new QPushButton;
  track_data = new QCheckBox(tr("&Track Data Points"));
  track_data->setChecked(model_->track_data());
  layout->addWidget(first_caption, 0, 0);
  layout->addWidget(first, 0, 1);
  layout->addWidget(copy_first, 0, 2);
  layout->addWidget(second_caption, 1, 0);
  layout->addWidget(second, 1, 1);
  layout->addWidget(copy_second, 1, 2);
  layout->addWidget(track_data, 2, 0, 1, 3);
  connect(copy_first, &QPushButton::clicked, this, [this] { copy_text(first); });
  connect(copy_second, &QPushButton::clicked, this, [this] { copy_text(second); });
  connect(track_data, &QCheckBox::toggled, this, [this](bool on) { model_->set_track_data(on); });
  model_->activate();
  refresh();
}

CrossHairWindow::~CrossHairWindow() = default;

void CrossHairWindow::refresh() {
  using namespace graph_tool_window_views;
  // Only what differs is set: an idle pass that changes nothing makes no further events.
  const auto set = [](auto* widget, const QString& text) {
    if (widget->text() != text) widget->setText(text);
  };
  if (windowTitle() != message(model_->title_key())) setWindowTitle(message(model_->title_key()));
  set(first_caption, message(model_->first_caption_key()));
  set(second_caption, message(model_->second_caption_key()));
  set(copy_first, message(model_->first_button_key()));
  set(copy_second, message(model_->second_button_key()));
  set(first, graph_view_text(model_->first()));
  set(second, graph_view_text(model_->second()));
}

void CrossHairWindow::OnIdleTime() {
  if (isVisible()) refresh();
}

bool CrossHairWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) model_->activate();
  return QDialog::event(e);
}

bool trace_window_key(docDocument& document, int qt_key) {
  const graph_tool_window_views::OpenToolWindow& open = graph_tool_window_views::open_window(false);
  auto* window = qobject_cast<CrossHairWindow*>(open.window.data());
  if (window == nullptr || open.document != &document) return false;
  CrossHairModel& model = window->model();
  if (model.tool_target() == nullptr || model.tool_target() != current_plot_graph(&document)) return false;
  // Far enough to stop at either end of any trace.
  constexpr int kToEnd = 1 << 24;
  switch (qt_key) {
    case Qt::Key_Left: return model.step_point(-1);
    case Qt::Key_Right: return model.step_point(1);
    case Qt::Key_Up: return model.step_trace(1);
    case Qt::Key_Down: return model.step_trace(-1);
    case Qt::Key_Home: return model.step_point(-kToEnd);
    case Qt::Key_End: return model.step_point(kToEnd);
    default: return false;
  }
}

QDialog* open_graph_tool_window(bool zoom) { return graph_tool_window_views::open_window(zoom).window.data(); }

QDialog* show_graph_tool_window(QWidget* parent, docDocument& document, bool zoom, bool* created) {
  graph_tool_window_views::OpenToolWindow& open = graph_tool_window_views::open_window(zoom);
  if (open.window != nullptr && open.document != &document) {
    delete open.window.data();
    open.window = nullptr;
  }
  if (created != nullptr) *created = open.window == nullptr;
  if (open.window == nullptr) {
    auto host = std::make_unique<DocumentGraphToolHost>(document);
    QDialog* window = zoom ? static_cast<QDialog*>(new ZoomToolWindow(std::move(host), parent))
                           : static_cast<QDialog*>(new CrossHairWindow(std::move(host), parent));
    window->setAttribute(Qt::WA_DeleteOnClose);
    open.window = window;
    open.document = &document;
  }
  open.window->show();
  open.window->raise();
  open.window->activateWindow();
  return open.window.data();
}

}  // namespace desk
