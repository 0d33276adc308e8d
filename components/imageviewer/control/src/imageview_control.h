// CImageviewCtrl: the image viewer as a component control. Matrices arrive on its input ports
// (one matrix, or three colour planes), are shown as a picture, and the selection's coordinates
// and pixel values leave on its output ports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controlbase/ole_control.h"
#include "imageview_engine.h"
#include "imageviewer/image_view.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"
#include "imageviewer/viewer_settings.h"
#include "platform/imageview_windows.h"
#include "platform/picture_clipboard.h"

using ImageviewSettings = imageviewer::ViewerSettings;

class CImageviewCtrl final : public CLWOleControl, public imageviewer::ViewHost {
 public:
  CImageviewCtrl();
  ~CImageviewCtrl() override;

  HRESULT GetClassID(CLSID* clsid) override;
  void DoPropExchange(CPropExchange& px) override;

  // Sets the colour models, outputs and ports; without inputs a viewer that had them takes the
  // clipboard's picture when it holds one.
  void ApplySettings(const ImageviewSettings& settings);
  ImageviewSettings ReadSettings() const;
  // The settings page's values, set through its named properties.
  void ApplyPendingSettings();

  imageviewer::ImageView& view() { return view_; }
  int update_events() const { return update_events_; }

  // ViewHost
  void mark_modified() override { SetModifiedFlag(); }
  void redraw() override { NotifyChanged(LWCHANGE_REDRAW); }
  void fire_update() override;
  void set_size(int width, int height) override;
  bool interrupted() override;
  void pixel_feedback(int x, int y, imageviewer::Colour colour) override;

  int32_t input_port_count() const { return in_ports_.GetSize(); }

 protected:
  void* query_more(REFIID riid) override;
  uint32_t exchange_version() const override;
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  bool OnMouse(uint32_t message, int32_t x, int32_t y) override;
  void OnActiveChange(bool active) override;

 private:
  void step_inputs();
  void send_outputs();
  void set_output_ports();
  // The main picture's 256 bin counts, separated by spaces (empty without a picture).
  std::string histogram_text() const;
  void set_no_inputs(bool none);
  // The clipboard's pictures offered through the container site; null without one.
  ts::ComPtr<IPictureClipboard> picture_clipboard();
  void copy_picture();
  void paste_picture();
  // The viewer's windows offered through the container site; null without one.
  ts::ComPtr<IImageviewWindows> viewer_windows();
  // The viewer's windows and the 256-level histogram of the main picture, which the histogram
  // and the colormap windows show; false without windows or a histogram.
  bool windows_with_histogram(ts::ComPtr<IImageviewWindows>& windows, std::vector<uint32_t>& counts);
  void toggle_histogram();
  void run_colormap();
  void show_tool_bar(bool show);
  // A command's enabled and checked state now.
  imageviewer::CommandState command_state_now(uint32_t id);

  // What the viewer's windows call back; lives and dies with the control.
  class WindowOwner final : public IImageviewWindowOwner, public IImageviewCommandStates {
   public:
    explicit WindowOwner(CImageviewCtrl& control) : control_(control) {}
    HRESULT QueryInterface(REFIID riid, void** object) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT SetWinLevel(double low, double high) override;
    HRESULT HistClosing() override;
    HRESULT RunCommand(uint32_t id) override;
    HRESULT CommandState(uint32_t id, int32_t* enabled, int32_t* checked) override;

   private:
    CImageviewCtrl& control_;
  };

  imageviewer::ImageView view_;
  ImageviewEvaluator evaluator_{*this};
  ImageviewSettings pending_;
  int update_events_ = 0;
  bool active_ = false;
  bool captured_ = false;
  WindowOwner window_owner_{*this};
  // The service that opened windows for this control (told when the control goes).
  ts::ComPtr<IImageviewWindows> windows_used_;
  bool histogram_open_ = false;
};
