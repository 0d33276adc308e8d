// The 3-D plot control: a component control whose face is the plot drawn off screen, turned by
// the mouse, scripted through its dispatch interface and saved with its view, lights, axes box
// and model settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "controlbase/ole_control.h"
#include "platform/dispatch.h"
#include "plot3d/ambient_fonts.h"
#include "plot3d/bitmap_export.h"
#include "plot3d/model_properties.h"
#include "plot3d/plot_state.h"
#include "plot3d/plot_window_services.h"
#include "plot_pages.h"
#include "plot_wizard_class.h"
#include "values/engine_callback.h"

namespace plot3d {

class Plot3DControl final : public CLWOleControl,
                            public ts::NoTypeInfo<>,
                            public IPlot3DPropertyPages,
                            public IPlot3DWizardPreview,
                            public IPlot3DWizardSetUp,
                            public IPlot3DAnnotations,
                            public ITsxComponent2,
                            public IAmbientChange,
                            public ModelOwner {
 public:
  Plot3DControl();

  TS_IUNKNOWN_OF(CLWOleControl)

  // IDispatch
  HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;

  // ITsxComponent2: the worksheet hands the plotted value over when it calculates the plot's
  // region; problems come back as error values in `result`.
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;
  // With 1 (low byte) the region ended in an error: one the plot made itself is left alone,
  // another empties the plot.
  HRESULT Activate(int32_t active) override;
  // As Eval, with the value of each (value, unit) pair.
  HRESULT EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** pairs, sAnyval** result) override;

  // IPlot3DPropertyPages: the pages of the window's property sheet.
  HRESULT OpenPlotPages(std::vector<pages::PlotPage*>* pages, int32_t* first_page) override;
  HRESULT ApplyPlotPages(std::string* message) override;
  HRESULT ClosePlotPages() override;

  // IPlot3DWizardPreview: the insertion wizard's sample, drawn off screen.
  HRESULT DrawWizardPreview(const pages::WizardChoices* choices, int32_t size, std::vector<uint8_t>* rgba) override;
  // IPlot3DWizardSetUp: the insertion wizard's choices applied to a new plot.
  HRESULT ApplyWizardChoices(const pages::WizardChoices* choices) override;

  // IPlot3DAnnotations: pictures and worksheet regions dropped onto the plot.
  HRESULT DragOver(const AnnotationData* data, uint32_t keys, int32_t* effect) override;
  HRESULT DragLeave() override;
  HRESULT Drop(const AnnotationData* data, int32_t x, int32_t y) override;
  HRESULT GetAnnotationCount(int32_t* count) override;

  // Annotations follow the control's size.
  HRESULT SetExtent(const LWSize* size) override;

  // Sited, the plot takes its fonts and colours from the container's ambients, and again when
  // they change (kAmbientFontChanged or DISPID_UNKNOWN); a changed background redraws it. The
  // container's kAmbientEnabled, read when sited and when it changes, lets the mouse and keys
  // through or not.
  HRESULT SetContainerSite(ILWContainer* site) override;
  HRESULT OnAmbientPropertyChange(DISPID id) override;
  bool enabled() const { return enabled_; }

  HRESULT GetClassID(CLSID* clsid) override;
  void DoPropExchange(CPropExchange& px) override;
  // The property stream, then the archive part (its length, then the box, lights and models).
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, int32_t clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) override;

  // ModelOwner
  void model_changed(PlotModel& model) override;
  void request_reevaluation() override {}
  void view_kinds_changed() override { plot_.classify_view(); }

  PlotState& plot() { return plot_; }
  // The property pages over this plot; applying them through `apply_pages` redraws it.
  std::unique_ptr<PlotPages> property_pages() { return std::make_unique<PlotPages>(plot_, page_memory_, this); }
  bool apply_pages(PlotPages& pages, std::string* message = nullptr);
  // A view property changed: mark modified and redraw.
  void view_changed();
  IUnknown* identity() { return static_cast<ILWObject*>(this); }
  // True when the user asked to stop the drawing or model building in progress: Escape pressed,
  // then the window's prompt answered OK, which also puts the message on the plot's region.
  // Once asked, true until the next drawing or step.
  bool check_interrupt();
  // The text shown as the message of the plot's region (without a region: reported).
  void fire_message(const std::string& text);
  // What a drawing could not show, told to the region once per text.
  void fire_scene_message(const char* text);
  bool prompt_showing() const { return prompt_showing_; }

 protected:
  void* query_more(REFIID riid) override;
  uint32_t exchange_version() const override;
  bool OnExecStep() override;
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  // "Spinning": "1" while the plot keeps turning after a Shift release (the host repaints it).
  bool get_property(const std::string& name, std::string& value) override;
  // Containers set properties by name as text: the dispatch members ("Tilt" in degrees,
  // "ShowBorder" ...) and a model's as "Model(n).Name"; a value may name one of the constants
  // ("ViewAsContourPlot").
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  void OnCommand(uint32_t id) override;
  void OnUpdateCommand(LWMenuItem& item) override;
  // The arrow over the whole face.
  LWCursor OnSetCursor(int32_t, int32_t) override { return LWCURSOR_ARROW; }
  // Hidden, the plot stops spinning.
  void OnActiveChange(bool active) override;

 private:
  // The data-flow step's cases by the number of inputs; true when a plot was built.
  bool step_one_input(CLWDataValue& value);
  bool step_two_inputs(CLWDataValue& re, CLWDataValue& im);
  bool step_three_inputs(CLWDataValue& x, CLWDataValue& y, CLWDataValue& z);
  void pass_on(CLWDataValue& value, int32_t preferred);
  void exchange_old_properties(CPropExchange& px);
  void read_old_models(CPropExchange& px);
  void read_old_box(CPropExchange& px);
  // "Num Annotations", then the annotations' saved form ("Annotations") when there are any.
  void exchange_annotations(CPropExchange& px);
  // A plain left press on an annotation drags it through the window; true when it ran.
  bool drag_annotation(uint32_t flags, int32_t x, int32_t y);
  // Paste (the clipboard's data dropped at the paste point), Paste Special (the window's dialog,
  // then a link, the data as dropped or one plain picture) and whether the clipboard holds a
  // picture to paste.
  void paste_clipboard();
  void paste_special();
  bool paste_allowed();
  void set_ports(int32_t inputs, bool outputs);
  // The fonts and colours of the container's ambients (see ambient_fonts.h); true when one
  // changed.
  bool follow_ambients();
  // The graph title's font for a drawing into `bounds`: the title face at its point size,
  // scaled as the control is.
  LWFont title_font(const LWRect& bounds) const;
  // The graph title centred on the top or the bottom edge of `bounds`, in the variables colour.
  void draw_graph_title(ILWCanvas& canvas, const LWRect& bounds);
  // The border, unless the plot is flat.
  void draw_border(ILWCanvas& canvas, const LWRect& bounds);
  // The container's kAmbientEnabled when it gives one as a BOOL.
  void follow_enabled();
  // The per-user weight and scale of the axis titles' glyphs.
  void read_text_settings();

  // Writes the scene to the export path in the export format; false when it was not written.
  bool export_scene();
  // An interface the container site answers (the window's services); null without it.
  template <class I>
  ts::ComPtr<I> site_interface() {
    ts::ComPtr<I> answer;
    ILWContainer* site = nullptr;
    if (FAILED(GetContainerSite(&site)) || site == nullptr) return answer;
    site->QueryInterface(I::iid, reinterpret_cast<void**>(answer.ReleaseAndGetAddressOf()));
    site->Release();
    return answer;
  }
  ts::ComPtr<IPlot3DWindowServices> window_services() { return site_interface<IPlot3DWindowServices>(); }
  // Export ...: the file asked of the window when it can, else the container's "ExportPath".
  void run_export_command();
  void show_property_sheet();
  std::vector<int32_t> model_view_kinds();
  // The sampling of each quick-plot model (none for the others).
  std::vector<std::optional<QuickPlotData>> quick_plot_sampling();

  PlotState plot_;
  pages::PageMemory page_memory_;
  std::unique_ptr<PlotPages> open_pages_;
  // The models' plot kinds when the pages opened or last applied.
  std::vector<int32_t> open_kinds_;
  // The quick plots' sampling when the pages opened.
  std::vector<std::optional<QuickPlotData>> open_sampling_;
  // A step arrived while the pages were open.
  bool rebuild_after_pages_ = false;
  bool current_format_ = false;
  // The last export's file and filter entry, chosen by the container ("ExportPath",
  // "ExportFormat", "ExportResolution", "ExportDepth"); not saved.
  std::string export_path_;
  int export_format_ = 1;
  BitmapChoice export_bitmap_;
  // The interrupt prompt is up; a drawing is in progress; the user stopped the current one.
  bool prompt_showing_ = false;
  bool in_drawing_ = false;
  bool stop_requested_ = false;
  std::string last_scene_message_;
  // The effect shown for a drag over the plot (0: none, or the drag ended).
  int32_t drag_effect_ = 0;
  // Where pastes land: the last right press (or context menu) on the plot, control pixels.
  int32_t paste_x_ = 0, paste_y_ = 0;
  // The last Eval left an error value of its own.
  bool error_pending_ = false;
  // The container lets the mouse and keys through.
  bool enabled_ = true;
};

}  // namespace plot3d
