#include "desktop/toolbar_table.h"

#include <algorithm>
#include <iterator>

namespace desk {

namespace {

// The style, font and size lists stand on these places (the document's format codes).
constexpr int kStyleList = 406, kFontList = 407, kSizeList = 408;

constexpr int kStandardButtons[] = {57600, 57601, 57603, 0,     57607, 57609, 0,         525, 0,
                                    507,   15063, 0,     ZOOM_LIST_COMMAND, 0, 57670};
constexpr int kFormatButtons[] = {kStyleList, kFontList, kSizeList, 0, 400, 401, 402, 0, 403,
                                  405,        404,       0,         409, 410, 0,  411, 412};

const ToolbarInfo kToolbars[] = {
    {26624, "StandardBar", "Standard", kStandardButtons, true},
    {26630, "FormatBar", "Formatting", kFormatButtons, true},
};

}  // namespace

std::span<const ToolbarInfo> toolbar_table() { return kToolbars; }

const ToolbarInfo* find_toolbar(int id) {
  const auto it = std::find_if(std::begin(kToolbars), std::end(kToolbars), [id](const ToolbarInfo& t) { return t.id == id; });
  return it != std::end(kToolbars) ? &*it : nullptr;
}

}  // namespace desk
