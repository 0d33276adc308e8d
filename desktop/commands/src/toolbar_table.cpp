#include "desktop/toolbar_table.h"

#include <algorithm>
#include <iterator>

namespace desk {

namespace {

// The style, font and size lists stand on these places (the document's format codes).
constexpr int kStyleList = 406, kFontList = 407, kSizeList = 408;

// Insert Function (15070) and Insert Unit (15071) follow the calculation buttons.
constexpr int kStandardButtons[] = {57600, 57601, 57603, 0,     57607, 57609, 0,     525, 0,
                                    507,   15063, 0,     15070, 15071, 0,     ZOOM_LIST_COMMAND, 0, 57670};
constexpr int kFormatButtons[] = {kStyleList, kFontList, kSizeList, 0, 400, 401, 402, 0, 403,
                                  405,        404,       0,         409, 410, 0,  411, 412};
// The math toolbar shows and hides the palettes.
constexpr int kMathButtons[] = {59403, 59406, 59407, 59405, 59404, 59408, 59409, 59410, 59411};

const ToolbarInfo kToolbars[] = {
    {26624, "StandardBar", "Standard", kStandardButtons, true},
    {26630, "FormatBar", "Formatting", kFormatButtons, true},
    {26631, "MathBar", "Math", kMathButtons, false},
};

}  // namespace

std::span<const ToolbarInfo> toolbar_table() { return kToolbars; }

const ToolbarInfo* find_toolbar(int id) {
  const auto it = std::find_if(std::begin(kToolbars), std::end(kToolbars), [id](const ToolbarInfo& t) { return t.id == id; });
  return it != std::end(kToolbars) ? &*it : nullptr;
}

}  // namespace desk
