// Named properties through which a control gives the property sheet its pages' help: the
// property kPageHelpProperty followed by a page's title answers the page's help topic, and
// kPageCaptionProperty followed by the title the sheet's caption while that page is shown. A
// control without them answers DISP_E_UNKNOWNNAME (no help; the sheet's own caption).
#pragma once

inline constexpr const char* kPageHelpProperty = "PageHelp:";
inline constexpr const char* kPageCaptionProperty = "PageCaption:";
