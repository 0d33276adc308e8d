// The font dialog of a header or footer part without widgets: face, size in points, bold,
// italic and the part's alignment, read from and written back to the dialog record. The
// alignment is offered only when the parts do not span the full width.
#pragma once

#include <string>

struct HFFontDialog;

namespace printdlg {

class HeaderFooterFontModel {
 public:
  static constexpr double kMinPoints = 1;
  static constexpr double kMaxPoints = 1638;
  enum Alignment { left = 0, centre = 1, right = 2 };

  explicit HeaderFooterFontModel(const HFFontDialog& record);

  std::string face;
  double points = 0;  // 0: the record names no size
  bool bold = false;
  bool italic = false;
  int alignment = left;
  bool alignment_enabled() const { return alignment_enabled_; }

  // OK: the values go back into the record; an empty face or a size of 0 leaves the record's,
  // a size outside 1 to 1638 points is brought inside, and a disabled alignment is not changed.
  void apply(HFFontDialog& record) const;

 private:
  bool alignment_enabled_ = true;
};

}  // namespace printdlg
