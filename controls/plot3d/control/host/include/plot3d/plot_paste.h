// Paste and Paste Special onto a 3-D plot: the window's clipboard as the plot reads it, and the
// Paste Special choice (the forms the clipboard's data can take on the plot) as a model the
// window's dialog shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot3d/plot_window_services.h"

namespace plot3d {

// How a Paste Special choice pastes: 1 a link to the data, 2 the data as a drop would take it,
// 3 a plain picture in one format (the entry's).
enum PasteKind : int32_t { kPasteNone = 0, kPasteLink = 1, kPasteNormal = 2, kPastePicture = 3 };

struct PasteSpecialChoice {
  int32_t kind = kPasteNone;
  std::string format;  // the chosen entry's format name
};

// The window's clipboard, and its Paste Special dialog, as hosted plots reach them through their
// container site.
struct IPlot3DClipboard : IUnknown {
  static constexpr IID iid = ts::make_guid("C6B04E3A-1F7D-4A29-8E51-93D2B7F0A6C4");

  // The clipboard's data by format name, as a drop hands it; S_FALSE when the clipboard cannot
  // be read or holds nothing.
  virtual HRESULT GetClipboardData(AnnotationData* data) = 0;
  // Shows the Paste Special dialog over `data`: S_OK with the choice, S_FALSE when cancelled.
  virtual HRESULT ChoosePasteSpecial(const AnnotationData* data, PasteSpecialChoice* choice) = 0;
};

// Whether data can be pasted onto a plot: it offers a metafile picture, a bitmap or a DIB.
bool plot_paste_enabled(const AnnotationData& data);

struct PasteSpecialEntry {
  std::string format;  // format name
  std::string name;    // as listed
  std::string result;  // what pasting it makes
  int32_t kind = kPasteNone;
};

// The Paste Special dialog's model: its entries for the data (the worksheet's regions, pasted
// as a drop takes them, then the pictures: metafile, DIB and bitmap), the entry chosen (the first
// at the start) and whether a link is asked for (offered only for data that can be linked).
class PlotPasteSpecial {
 public:
  explicit PlotPasteSpecial(const AnnotationData& data);

  const std::vector<PasteSpecialEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  int selected() const { return selected_; }
  // An index outside the entries chooses none.
  void select(int index);
  bool link_allowed() const { return link_allowed_; }
  bool link() const { return link_; }
  // Ignored where a link is not allowed.
  void set_link(bool on);
  // The text that explains the choice (empty while none is chosen).
  std::string result_text() const;
  // The choice OK carries out: none while no entry is chosen.
  PasteSpecialChoice choice() const;

 private:
  std::vector<PasteSpecialEntry> entries_;
  int selected_ = -1;
  bool link_allowed_ = false;
  bool link_ = false;
};

}  // namespace plot3d
