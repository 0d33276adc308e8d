// An include's worksheet: loading it into the owner's shadow list, its caption, and the one
// link attribute that names its file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sheetcore/shadow_region.h"

// Kind of the region attribute that links an include to its file.
inline constexpr int kIncludeLinkKind = 21;

// Loads the worksheet named `text` into a new shadow list of `owner` through `read`. A cycle
// (the worksheet is already being included), a failed or throwing read leaves no shadow list.
// Answers the error flag: 0 loaded, 1 failed.
int load_included_worksheet(RegionWithComputableShadow& owner, const std::string& text,
                            const std::function<bool(docShadowList&)>& read);
// The include's caption: the label, the locator's text and "(R)" for a relative include.
std::string include_caption(std::string_view label, std::string_view locator_text, bool relative);
// Puts the link to `locator_text` in front of the region's attributes, replacing any earlier
// link.
void set_include_link(docRegion& region, const std::string& locator_text);
