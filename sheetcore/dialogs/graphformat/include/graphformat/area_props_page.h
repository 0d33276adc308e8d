// The area properties page: the name and four flags of the current area or of all selected
// areas at once. A flag that differs between the areas shows as indeterminate and is left as
// each area has it. Every area changed by OK gets one undo step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class docRegion;

struct AreaProps {
  std::string name;
  uint8_t flag1 = 0;  // show the name
  uint8_t flag2 = 0;  // show the icon
  uint8_t flag3 = 0;  // show the border
  uint8_t flag4 = 0;  // show the time stamp
  bool operator==(const AreaProps&) const = default;
};

inline constexpr int kAreaNameLimit = 31;
inline constexpr int kIndeterminate = 2;

// An area region: a collapse bar, or the starting marker of an open area (null otherwise).
// Reading takes the bar's or the start marker's properties; writing goes to the bar or to
// both markers, which then redraw.
bool is_area_region(docRegion* region);
AreaProps read_area_props(docRegion* area);
void write_area_props(docRegion* area, const AreaProps& props);

// The combined state of one flag over areas: the first area's value, 2 once one differs.
class CheckStateEvaluator {
 public:
  explicit CheckStateEvaluator(uint8_t AreaProps::*flag) : flag_(flag) {}
  void evaluate(const AreaProps& props);
  bool done() const { return state_ == kIndeterminate; }
  int state() const { return state_; }

 private:
  uint8_t AreaProps::*flag_;
  int state_ = -1;
};

class AreaPropsPage {
 public:
  // One undo step: the area and what it held before OK.
  struct UndoUnit {
    docRegion* area;
    AreaProps before;
  };
  using UndoSink = std::function<void(UndoUnit)>;

  // The selected areas (those of `selection` that are areas), else the current region when it
  // is one. Fills the fields: the name of a single area, each check box's combined state.
  AreaPropsPage(const std::vector<docRegion*>& selection, docRegion* current);

  const std::vector<docRegion*>& areas() const { return areas_; }
  // Typing a name checks "show the name" when it is not empty and clears it when it is.
  void set_name(const std::string& text);
  // OK: writes the page to every area in order, handing each one's previous properties to
  // `undo` first. A check box left indeterminate keeps each area's own flag.
  void ok(const UndoSink& undo);

  std::string name;
  int check_1049 = 0;  // flag1
  int check_1050 = 1;  // flag2
  int check_1051 = 1;  // flag3
  int check_1053 = 0;  // flag4

 private:
  std::vector<docRegion*> areas_;
};

// Puts an area's properties back (one undo step).
void undo_area_props(const AreaPropsPage::UndoUnit& unit);
