#include "desktop/image_viewer_windows.h"

#include <QApplication>
#include <QPointer>

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "desktop/image_colormap_dialog.h"
#include "desktop/image_histogram_dialog.h"
#include "desktop/image_toolbar.h"
#include "sheetcore/site_services.h"
#include "imageviewer/picture_wizard_steps.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"
#include "platform/com_object.h"

namespace desk {
namespace image_viewer_windows_detail {

constexpr int kHistogramBins = 256;

HistogramRecord histogram_record_of(const std::vector<uint32_t>& counts) {
  HistogramRecord record;
  record.bins = kHistogramBins;
  record.kind = 1;
  record.elements = kHistogramBins;
  record.counts = counts.data();
  return record;
}

std::shared_ptr<std::vector<uint32_t>> copy_counts(const uint32_t* counts) {
  auto copy = std::make_shared<std::vector<uint32_t>>(kHistogramBins, 0u);
  if (counts != nullptr) copy->assign(counts, counts + kHistogramBins);
  return copy;
}

// The buttons' states as the viewer answers them; none when it does not answer them.
ToolbarCommandStateFn command_states_of(IImageviewWindowOwner* owner) {
  void* found = nullptr;
  if (FAILED(owner->QueryInterface(IImageviewCommandStates::iid, &found)) || found == nullptr) return {};
  ts::ComPtr<IImageviewCommandStates> states;
  states.Attach(static_cast<IImageviewCommandStates*>(found));
  return [states](uint32_t id, bool& enabled, bool& checked) {
    int32_t e = 1, c = 0;
    if (states->CommandState(id, &e, &c) != S_OK) return false;
    enabled = e != 0;
    checked = c != 0;
    return true;
  };
}

// The window whose client area a first tool bar starts over: the program's active window.
const QWidget* tool_bar_owner_window() {
  QWidget* active = QApplication::activeWindow();
  return qobject_cast<ImageToolBar*>(active) == nullptr ? active : nullptr;
}

struct OwnerWindows {
  QPointer<ImageHistogramDialog> histogram;
  std::unique_ptr<ImageToolBar> tool_bar;
};

class ImageViewerWindows final : public ts::ComObject<ImageViewerWindows, IImageviewWindows> {
 public:
  HRESULT ToggleHistogram(IImageviewWindowOwner* owner, const uint32_t* counts, double low, double high) override {
    if (owner == nullptr) return E_POINTER;
    OwnerWindows& windows = owners_[owner];
    if (windows.histogram) {
      windows.histogram->close();
      return S_OK;
    }
    auto held = copy_counts(counts);
    auto* dialog = new ImageHistogramDialog(histogram_record_of(*held), low, high, QApplication::activeWindow());
    // The counts live as long as the window that draws them.
    QObject::connect(dialog, &QObject::destroyed, [held] {});
    QObject::connect(dialog, &ImageHistogramDialog::setWinLevel, dialog,
                     [owner](double lo, double hi) { owner->SetWinLevel(lo, hi); });
    QObject::connect(dialog, &ImageHistogramDialog::histClosing, [this, owner] {
      auto it = owners_.find(owner);
      if (it == owners_.end()) return;
      it->second.histogram = nullptr;
      owner->HistClosing();
    });
    windows.histogram = dialog;
    dialog->show();
    return S_OK;
  }

  HRESULT RunColormap(const uint32_t* counts, ImageviewColormap* values) override {
    if (values == nullptr) return E_POINTER;
    auto held = copy_counts(counts);
    ImageColormapDialog dialog(histogram_record_of(*held), values->low_colour, values->high_colour, values->colours,
                               values->window_low, values->window_high, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return S_FALSE;
    ImageColormapModel& model = dialog.model();
    values->low_colour = model.low_colour();
    values->high_colour = model.high_colour();
    values->colours = model.colours();
    values->window_low = model.window_low();
    values->window_high = model.window_high();
    return S_OK;
  }

  HRESULT ShowToolBar(IImageviewWindowOwner* owner, int32_t show) override {
    if (owner == nullptr) return E_POINTER;
    OwnerWindows& windows = owners_[owner];
    if (!show) {
      if (windows.tool_bar) windows.tool_bar->hide();
      return S_OK;
    }
    if (!windows.tool_bar) {
      windows.tool_bar = std::make_unique<ImageToolBar>();
      QObject::connect(windows.tool_bar.get(), &ImageToolBar::command, windows.tool_bar.get(),
                       [owner](uint32_t id) { owner->RunCommand(id); });
      windows.tool_bar->set_command_states(command_states_of(owner));
      windows.tool_bar->place_first_over(tool_bar_owner_window());
    }
    windows.tool_bar->show();
    return S_OK;
  }

  HRESULT ToolBarVisible(IImageviewWindowOwner* owner) override {
    auto it = owners_.find(owner);
    return it != owners_.end() && it->second.tool_bar && it->second.tool_bar->isVisible() ? S_OK : S_FALSE;
  }

  HRESULT ToolBarFeedback(IImageviewWindowOwner* owner, uint32_t position, uint32_t colour) override {
    auto it = owners_.find(owner);
    if (it != owners_.end() && it->second.tool_bar) it->second.tool_bar->feedback(position, colour);
    return S_OK;
  }

  HRESULT Forget(IImageviewWindowOwner* owner) override {
    auto it = owners_.find(owner);
    if (it == owners_.end()) return S_FALSE;
    OwnerWindows windows = std::move(it->second);
    owners_.erase(it);
    // Erased first: the closing window finds no owner to tell.
    if (windows.histogram) delete windows.histogram.data();
    return S_OK;
  }

  ~ImageViewerWindows() override {
    for (auto& [owner, windows] : owners_)
      if (windows.histogram) windows.histogram->disconnect(nullptr, nullptr, nullptr, nullptr);
  }

 private:
  std::map<IImageviewWindowOwner*, OwnerWindows> owners_;
};

}  // namespace image_viewer_windows_detail

ts::ComPtr<IImageviewWindows> make_image_viewer_windows() {
  return ts::ComPtr<IImageviewWindows>(new image_viewer_windows_detail::ImageViewerWindows);
}

void install_image_viewer_windows(SiteServices& site) { site.offer(IImageviewWindows::iid, make_image_viewer_windows().Get()); }

void remove_image_viewer_windows(SiteServices& site) { site.offer(IImageviewWindows::iid, nullptr); }

}  // namespace desk
