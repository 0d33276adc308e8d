// The display page of the Properties sheet: highlight and its colour, border, natural size and,
// for one region, its tag name. Every check is three-state over the target regions; a check left
// mixed changes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sheetcore/colors.h"

class docDocument;
class docRegion;

namespace propsheet {

class RegionDisplayPage {
 public:
  RegionDisplayPage(docDocument& doc, std::vector<docRegion*> targets);

  // Reads the targets (on first showing).
  void init();
  // The user changed the highlight check: unchecking forgets the chosen colour.
  void set_highlight(int state);
  // The colour the colour dialog starts from: the chosen one, else the worksheet's highlight.
  tsryRGBcolor colour_dialog_start() const;
  void choose_colour(const tsryRGBcolor& c) { colour = c; }
  // Changes the targets, one undo unit each.
  void apply();

  bool colour_enabled() const { return colour_button_; }
  bool size_enabled() const { return local == 1; }
  bool tag_shown() const { return targets_.size() == 1; }
  const std::vector<docRegion*>& targets() const { return targets_; }

  int size = 0;
  int highlight = 0;
  int border = 0;
  int local = 0;
  std::string tag;
  std::string opening_tag;
  std::optional<tsryRGBcolor> colour;

 private:
  void apply_look(docRegion& r);
  void update_drawing(docRegion& r);

  docDocument& doc_;
  std::vector<docRegion*> targets_;
  bool colour_button_ = false;
};

// Whether a region is a drawing whose size follows its picture; whether it shows a border
// (a drawing's frame bit, else the region's border flag).
bool natural_size_on(docRegion* r);
bool border_on(docRegion* r);

}  // namespace propsheet
