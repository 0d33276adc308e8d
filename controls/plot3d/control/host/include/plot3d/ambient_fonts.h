// The container's ambient properties a 3-D plot takes its fonts and colours from, and the font
// objects the fonts come as: a font's Name (dispatch id 0, a string) and Size (dispatch id 2, a
// currency value: ten-thousandths of a point). The container site answers `IAmbientProperties`;
// a control that follows ambient changes answers `IAmbientChange`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lwfc/ambient_change.h"
#include "platform/dispatch.h"

namespace plot3d {

inline constexpr DISPID kAmbientBackColor = -501;
inline constexpr DISPID kAmbientFontChanged = -512;
// A BOOL: whether the control takes the mouse and keys.
inline constexpr DISPID kAmbientEnabled = -514;
inline constexpr DISPID kAmbientFont = -703;
inline constexpr DISPID kAmbientForeColor = -704;
// The worksheet's own: its constants font and the colours of its constants and variables.
inline constexpr DISPID kAmbientConstantsFont = 512;
inline constexpr DISPID kAmbientConstantsFontColor = 513;
inline constexpr DISPID kAmbientVariablesFontColor = 514;

inline constexpr DISPID kFontName = 0;
inline constexpr DISPID kFontSize = 2;

struct IAmbientProperties : IUnknown {
  static constexpr IID iid = ts::make_guid("8D3E5A17-4C92-4B6F-9A21-0E7C3F58D6B4");

  // S_OK with the value; DISP_E_MEMBERNOTFOUND for a property the container does not give.
  virtual HRESULT GetAmbientProperty(DISPID id, VARIANT* value) = 0;
};

// The component framework's: an ambient property changed (DISPID_UNKNOWN: any of them may have).
using IAmbientChange = ::ILWAmbientChange;

// A font object with a read-only Name and Size (points x 10000).
ts::ComPtr<IDispatch> make_font_object(std::string_view name, int64_t size);
// A font object's Name and Size; false when it does not give them.
bool font_object_name(IDispatch* font, std::string& name);
bool font_object_size(IDispatch* font, int64_t& size);

// The plot's two fonts: the axes' tick numbers, and the titles (the graph's and the axes').
struct AmbientFontChoice {
  std::string number_face = "Times New Roman";
  int32_t number_points = 8;
  std::string text_face = "Times New Roman";
  int32_t text_points = 10;
  friend bool operator==(const AmbientFontChoice&, const AmbientFontChoice&) = default;
};

// Takes the fonts from the ambients: the numbers from the constants font, the titles from the
// ambient font (the numbers too when there is no constants font); sizes rounded to whole
// points, faces cut to 31 bytes. A missing ambient, or one without a face or with a size
// outside 1 to 1638 points, leaves its fonts as they are. True when a font changed.
bool take_ambient_fonts(IAmbientProperties& ambients, AmbientFontChoice& fonts);

// The plot's text colours (red | green << 8 | blue << 16): the constants colour of the tick
// numbers, the level numbers and the axes without a colour of their own, and the variables
// colour of the graph title.
struct AmbientColourChoice {
  uint32_t constants = 0;
  uint32_t variables = 0;
  friend bool operator==(const AmbientColourChoice&, const AmbientColourChoice&) = default;
};

// A container's colour (an RGB or a palette-relative colour) as red | green << 8 | blue << 16;
// false for a system colour or another form.
bool ambient_colour_rgb(int32_t colour, uint32_t& rgb);

// Takes the colours from the ambients: the constants colour from the constants font's colour,
// else the foreground colour; the variables colour from the variables font's colour, else the
// foreground colour. A missing ambient leaves its colour. True when a colour changed.
bool take_ambient_colours(IAmbientProperties& ambients, AmbientColourChoice& colours);

}  // namespace plot3d
