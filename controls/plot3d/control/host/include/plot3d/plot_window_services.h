// What a 3-D plot control and the window hosting it do for each other where a command needs the
// window: the control asks its container site for `IPlot3DWindowServices` to show its property
// sheet, to choose an export's file or to show its About box, and the window reaches the
// control's page models through `IPlot3DPropertyPages`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/unknown.h"

namespace plot3d::pages {
class PlotPage;
struct WizardChoices;
}

namespace plot3d {

// The file of an export: the path and the filter entry chosen (1 VRML 1.0, 2 Encapsulated
// PostScript, 3 POV-Ray 3.0, 4 bitmap); a bitmap's resolution and colour depth.
struct ExportFileChoice {
  std::string path;
  int32_t format = 1;
  int32_t dots_per_inch = 600;
  int32_t bits_per_pixel = 24;
};

struct IPlot3DWindowServices : IUnknown {
  static constexpr IID iid = ts::make_guid("6C1D8E42-3A57-4B19-9E0F-2D7A5C813B64");

  // Shows the property sheet over the control's pages (the control answers
  // IPlot3DPropertyPages); S_OK when the user applied, S_FALSE when nothing was applied.
  virtual HRESULT ShowPropertySheet(IUnknown* control) = 0;
  // Asks for the file of an export; S_FALSE when the user cancelled.
  virtual HRESULT ChooseExportFile(ExportFileChoice* choice) = 0;
  // Shows the control's About box (its name and version) until the user closes it.
  virtual HRESULT ShowAboutBox() = 0;
};

// The window's side of a drawing the user may stop: whether Escape was pressed since the last
// query (the keys pressed meanwhile are dropped), and the question whether to stop.
struct IPlot3DInterruptPrompt : IUnknown {
  static constexpr IID iid = ts::make_guid("A4E2C917-5B3D-4F06-8C21-7E9D0B4A6F35");

  // S_OK when Escape was pressed since the last query, else S_FALSE.
  virtual HRESULT EscapePressed() = 0;
  // Asks whether to stop drawing `control`; S_OK to stop, S_FALSE to go on.
  virtual HRESULT AskInterrupt(IUnknown* control) = 0;
};

// The container site's side of a control's message: the text is shown as the error of the
// control's region, which repaints.
struct IPlot3DRegionMessage : IUnknown {
  static constexpr IID iid = ts::make_guid("3B7F0D28-9E61-4A5C-B4D3-61C8E2F7A019");

  virtual HRESULT ShowRegionMessage(const char* text) = 0;
};

// Data dropped onto a plot or dragged out of it, by format name (as `AnnotationData` of the
// control's annotations).
using AnnotationData = std::map<std::string, std::vector<uint8_t>>;

// A plot's pictures placed over its scene, as its window reaches them: drags over the plot and
// drops onto it. Points are the control's own pixels.
struct IPlot3DAnnotations : IUnknown {
  static constexpr IID iid = ts::make_guid("5E9A2C71-0B4D-4F83-A6E2-8C1D7F3B9A40");

  // The effect a drag of `data` is shown with the keys held (0 none, 1 copy, 2 move, 4 link).
  virtual HRESULT DragOver(const AnnotationData* data, uint32_t keys, int32_t* effect) = 0;
  // The drag left the plot.
  virtual HRESULT DragLeave() = 0;
  // S_OK when the data became an annotation at (x, y), S_FALSE when it did not.
  virtual HRESULT Drop(const AnnotationData* data, int32_t x, int32_t y) = 0;
  virtual HRESULT GetAnnotationCount(int32_t* count) = 0;
};

// The window's side of dragging an annotation out of a plot: the drag runs (copy, move and link
// allowed) and answers the effect it ended with (0 when dropped nowhere).
struct IPlot3DAnnotationDrag : IUnknown {
  static constexpr IID iid = ts::make_guid("A83F1D65-2C9E-4B07-9D54-3E6B0A7C2F18");

  virtual HRESULT RunDrag(const AnnotationData* data, int32_t* effect) = 0;
};

struct IPlot3DPropertyPages : IUnknown {
  static constexpr IID iid = ts::make_guid("0F4B7A93-61C2-4D8E-A35B-9E2C6D174F08");

  // Makes the page models over the plot, in sheet order, and the page to open on; they live
  // until ClosePlotPages (another OpenPlotPages closes them first).
  virtual HRESULT OpenPlotPages(std::vector<pages::PlotPage*>* pages, int32_t* first_page) = 0;
  // After the sheet applied its pages: the settings they edit written into the plot, which
  // redraws. E_FAIL with the message when a page refused its values.
  virtual HRESULT ApplyPlotPages(std::string* message) = 0;
  virtual HRESULT ClosePlotPages() = 0;
};

// The insertion wizard's sample plot, drawn by the plot's module so that the window program
// loads the off-screen OpenGL only once a plot is being made.
// The plot control's ProgID; its objects answer IPlot3DWizardPreview.
inline constexpr const char* kPlot3DControlClassName = "Orvantis.Plot3D.1";

struct IPlot3DWizardPreview : IUnknown {
  static constexpr IID iid = ts::make_guid("5B8E2D17-94A3-4C6F-B0D2-7E1F3A9C4D65");

  // The sample for the choices as a size x size picture (bytes R, G, B, A, rows from the top);
  // E_FAIL when it could not be drawn, E_INVALIDARG for a size outside 1 to 1024.
  virtual HRESULT DrawWizardPreview(const pages::WizardChoices* choices, int32_t size, std::vector<uint8_t>* rgba) = 0;
};

// The window layer's side of the insertion wizard, offered to wizards as a service table: the
// wizard's pages shown over `choices`; true when the user finished them.
struct Plot3DWizardWindows {
  static constexpr IID iid = ts::make_guid("9D3A6F20-4C81-4E57-A2B9-0F6E1C7D8A34");
  std::function<bool(pages::WizardChoices& choices)> wizard;
};

}  // namespace plot3d
