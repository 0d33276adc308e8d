#include "desktop/floating_palettes.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <iterator>

#include "desktop/command_ui.h"
#include "desktop/math_palettes.h"
#include "desktop/palette_owner.h"
#include "desktop/window_placement.h"

namespace desk {

namespace {

// The first palette's show-or-hide command; the others follow in palette order.
constexpr int kFirstPaletteCommand = 59403;
// Rows of each palette's buttons when it floats, by palette slot.
constexpr int kPaletteRows[] = {7, 3, 3, 3, 4, 5, 8, 8, 2, 2};

// A palette window's size with the window manager's frame: its place is the frame's corner.
QSize framed_size(const QWidget& window) { return window.sizeHint().grownBy(window_frame_margins(window)); }

int rows_of_palette(size_t slot) { return slot < std::size(kPaletteRows) ? kPaletteRows[slot] : 2; }

QString palette_text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A double click on a docked palette floats it.
class PaletteBarClicks final : public QObject {
 public:
  PaletteBarClicks(std::function<void()> on_double_click, QObject* parent)
      : QObject(parent), on_double_click_(std::move(on_double_click)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      on_double_click_();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> on_double_click_;
};

}  // namespace

PaletteWindow::PaletteWindow(const MathPaletteBar& bar, int rows, std::function<CommandContext()> context)
    : QWidget(nullptr, Qt::Tool), context_(std::move(context)) {
  setObjectName(bar.objectName() + QStringLiteral("Window"));
  setWindowTitle(bar.windowTitle());
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->setSpacing(1);
  // The docked bar's buttons, with their labels and tips.
  const QList<QAction*> actions = bar.actions();
  const int count = static_cast<int>(actions.size());
  const int row_count = std::max(1, std::min(rows, count));
  const int columns = std::max(1, (count + row_count - 1) / row_count);
  for (int n = 0; n < count; ++n) {
    const QAction* action = actions[n];
    const int id = action->data().toInt();
    auto* button = new QToolButton(this);
    button->setText(action->text());
    button->setToolTip(action->toolTip());
    button->setProperty("command", id);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, id] {
      CommandContext context = context_();
      run_palette_command(context, id);
    });
    grid->addWidget(button, n / columns, n % columns);
    buttons_.push_back(button);
  }
  update_states();
}

QToolButton* PaletteWindow::button(int id) const {
  for (QToolButton* b : buttons_)
    if (b->property("command").toInt() == id) return b;
  return nullptr;
}

void PaletteWindow::update_states() {
  const bool enabled = palette_enabled(context_());
  for (QToolButton* b : buttons_) b->setEnabled(enabled);
}

void PaletteWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  if (double_clicked) double_clicked();
}

void PaletteWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (moved_to && isVisible()) moved_to(pos());
}

void PaletteWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && closed) closed();
}

// ---- the palettes of the main window

namespace {
std::vector<QString> palette_names() {
  std::vector<QString> names;
  for (const MathPalette& p : math_palettes()) names.push_back(palette_text(p.name));
  return names;
}
}  // namespace

FloatingPalettes::FloatingPalettes(QMainWindow& main, CommandActions& actions, QSettings& settings)
    : main_(main), actions_(actions), settings_(settings), model_(palette_names()) {
  const std::span<const MathPalette> palettes = math_palettes();
  for (size_t slot = 0; slot < palettes.size(); ++slot) {
    const int i = static_cast<int>(slot);
    // Docked palettes stand at the right, hidden until the user shows them.
    auto* bar = new MathPaletteBar(palettes[slot], actions_, &main_);
    bar->setFloatable(false);
    main_.addToolBar(Qt::RightToolBarArea, bar);
    bar->setVisible(false);
    bar->installEventFilter(new PaletteBarClicks([this, i] { toggle(i); }, bar));
    bars_.push_back(bar);
    // The bars' menu shows a floating palette's window instead of its bar.
    QObject::connect(bar->toggleViewAction(), &QAction::triggered, bar, [this, i](bool checked) {
      if (floating(i)) set_visible(i, checked);
    });

    auto window = std::make_unique<PaletteWindow>(*bar, rows_of_palette(slot), [this] { return context(); });
    window->double_clicked = [this, i] { toggle(i); };
    window->moved_to = [this, i](const QPoint& at) {
      PaletteWindow* w = this->window(i);
      const QPoint kept = model_.moved(i, at, w->frameGeometry().size(), work_area());
      if (kept != at) w->move(kept);
    };
    window->closed = [this, i] { model_.set_shown(i, false); };
    // The width limit is one of button images; these buttons show text, so their count decides.
    model_.set_dockable(i, palette_can_dock(static_cast<int>(window->buttons().size()), 0));
    windows_.push_back(std::move(window));
  }
  QObject::connect(&actions_, &CommandActions::statesUpdated, &main_, [this] { update_states(); });
  set_palette_owner_handler(
      [this](QWidget* window, std::function<CommandContext()> ctx) { reown(window, std::move(ctx)); });
}

FloatingPalettes::~FloatingPalettes() { set_palette_owner_handler({}); }

int FloatingPalettes::palette_of_command(int command) {
  const int i = command - kFirstPaletteCommand;
  return i >= 0 && i < static_cast<int>(math_palettes().size()) ? i : -1;
}

bool FloatingPalettes::visible(int i) const { return floating(i) ? window(i)->isVisible() : bar(i)->isVisible(); }

void FloatingPalettes::set_visible(int i, bool shown) {
  model_.set_shown(i, shown);
  if (floating(i)) {
    bar(i)->setVisible(false);
    if (shown)
      show_window(i);
    else
      window(i)->hide();
  } else {
    window(i)->hide();
    bar(i)->setVisible(shown);
  }
}

void FloatingPalettes::float_palette(int i) {
  const bool shown = visible(i);
  model_.float_palette(i, framed_size(*window(i)), work_area());
  bar(i)->setVisible(false);
  if (shown) show_window(i);
}

bool FloatingPalettes::dock(int i) {
  const bool shown = visible(i);
  if (!model_.dock(i)) return false;
  window(i)->hide();
  bar(i)->setVisible(shown);
  return true;
}

void FloatingPalettes::toggle(int i) {
  if (floating(i))
    dock(i);
  else
    float_palette(i);
}

void FloatingPalettes::show_window(int i) {
  PaletteWindow* w = window(i);
  w->adjustSize();
  if (!model_.entry(i).placed) model_.float_palette(i, framed_size(*w), work_area());
  w->move(model_.entry(i).position);
  apply_owner(i);
  w->show();
  w->update_states();
}

void FloatingPalettes::apply_owner(int i) {
  PaletteWindow* w = window(i);
  QWidget* owner = owner_.isNull() ? &main_ : owner_->window();
  w->winId();
  QWindow* handle = w->windowHandle();
  if (handle == nullptr) return;
  owner->winId();
  QWindow* owner_handle = owner->windowHandle();
  if (handle->transientParent() == owner_handle) return;
  // A shown tool window takes a new owner when it is shown again.
  const bool shown = w->isVisible();
  if (shown) w->hide();
  handle->setTransientParent(owner_handle);
  if (shown) {
    w->move(model_.entry(i).position);
    w->show();
  }
}

void FloatingPalettes::reown(QWidget* window, std::function<CommandContext()> context) {
  owner_ = window == &main_ ? nullptr : window;
  owner_context_ = owner_.isNull() ? std::function<CommandContext()>() : std::move(context);
  // Hidden palettes take their owner when they are shown.
  for (int i = 0; i < count(); ++i)
    if (floating(i) && this->window(i)->isVisible()) apply_owner(i);
  update_states();
}

QWidget* FloatingPalettes::owner() const { return owner_.isNull() ? &main_ : owner_.data(); }

CommandContext FloatingPalettes::context() const {
  if (!owner_.isNull() && owner_context_) return owner_context_();
  return actions_.context();
}

QRect FloatingPalettes::work_area() const {
  const QScreen* screen = main_.screen() != nullptr ? main_.screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void FloatingPalettes::update_states() {
  for (const auto& w : windows_)
    if (w->isVisible()) w->update_states();
}

void FloatingPalettes::save() {
  for (int i = 0; i < count(); ++i) model_.set_shown(i, visible(i));
  model_.save(settings_);
}

void FloatingPalettes::restore() {
  model_.restore(settings_, work_area());
  for (int i = 0; i < count(); ++i) {
    if (!floating(i)) continue;
    bar(i)->setVisible(false);
    if (model_.entry(i).shown)
      show_window(i);
    else
      window(i)->hide();
  }
}

}  // namespace desk
