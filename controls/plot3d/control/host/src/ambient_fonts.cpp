#include "plot3d/ambient_fonts.h"

#include <algorithm>
#include <cmath>

#include "platform/com_object.h"

namespace plot3d {
namespace ambient_font_detail {

// Faces longer than this many bytes are cut, as font descriptions keep them.
constexpr size_t kLongestFace = 31;
// Point sizes outside 1 .. this are not taken.
constexpr int64_t kLargestPoints = 1638;

class FontObject final : public ts::ComObject<FontObject, ts::DispatchImpl<FontObject>> {
 public:
  FontObject(std::string_view name, int64_t size) : name_(name), size_(size) {}

  static const ts::DispatchTable<FontObject>& dispatch_table() {
    static const ts::DispatchTable<FontObject> table{
        {"Name", kFontName, DISPATCH_PROPERTYGET, 0, 0,
         [](FontObject& self, ts::DispatchCall& call) {
           call.set_result(ts::Variant(std::string_view(self.name_)));
           return S_OK;
         }},
        {"Size", kFontSize, DISPATCH_PROPERTYGET, 0, 0,
         [](FontObject& self, ts::DispatchCall& call) {
           ts::Variant v;
           v.vt = VT_CY;
           v.cyVal.int64 = self.size_;
           call.set_result(std::move(v));
           return S_OK;
         }},
    };
    return table;
  }

 private:
  std::string name_;
  int64_t size_;
};

HRESULT get_property(IDispatch* object, DISPID id, ts::Variant& value) {
  if (object == nullptr) return E_POINTER;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO excep{};
  uint32_t arg_err = 0;
  return object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, value.out(), &excep, &arg_err);
}

// The font object an ambient gives, or null.
ts::ComPtr<IDispatch> ambient_font(IAmbientProperties& ambients, DISPID id) {
  ts::Variant v;
  ts::ComPtr<IDispatch> font;
  if (ambients.GetAmbientProperty(id, v.out()) != S_OK) return font;
  if (v.vt == VT_DISPATCH && v.pdispVal != nullptr) font = ts::ComPtr<IDispatch>(v.pdispVal);
  return font;
}

// The face and whole points of a font object; false when either is missing or unusable.
bool read_font(IDispatch* font, std::string& face, int32_t& points) {
  std::string name;
  int64_t size = 0;
  if (!font_object_name(font, name) || !font_object_size(font, size) || name.empty()) return false;
  const auto whole = static_cast<int64_t>(std::floor(static_cast<double>(size) * 0.0001 + 0.5));
  if (whole < 1 || whole > kLargestPoints) return false;
  // Cut at a character's start, so that a face stays whole UTF-8.
  size_t length = std::min(name.size(), kLongestFace);
  while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  if (length == 0) return false;
  face = name.substr(0, length);
  points = static_cast<int32_t>(whole);
  return true;
}

// A colour ambient as red | green << 8 | blue << 16; false when missing or not a colour.
bool ambient_colour(IAmbientProperties& ambients, DISPID id, uint32_t& rgb) {
  ts::Variant v;
  if (ambients.GetAmbientProperty(id, v.out()) != S_OK || v.change_type(VT_I4) != S_OK) return false;
  return ambient_colour_rgb(v.lVal, rgb);
}

}  // namespace ambient_font_detail

ts::ComPtr<IDispatch> make_font_object(std::string_view name, int64_t size) {
  return ts::ComPtr<IDispatch>(new ambient_font_detail::FontObject(name, size));
}

bool font_object_name(IDispatch* font, std::string& name) {
  ts::Variant v;
  if (ambient_font_detail::get_property(font, kFontName, v) != S_OK || v.vt != VT_BSTR) return false;
  name = v.to_utf8();
  return true;
}

bool font_object_size(IDispatch* font, int64_t& size) {
  ts::Variant v;
  if (ambient_font_detail::get_property(font, kFontSize, v) != S_OK || v.change_type(VT_CY) != S_OK) return false;
  size = v.cyVal.int64;
  return true;
}

bool ambient_colour_rgb(int32_t colour, uint32_t& rgb) {
  const auto form = static_cast<uint32_t>(colour) >> 24;
  if (form != 0 && form != 2) return false;  // system colours and palette indices
  rgb = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  return true;
}

bool take_ambient_colours(IAmbientProperties& ambients, AmbientColourChoice& colours) {
  using namespace ambient_font_detail;
  const AmbientColourChoice before = colours;
  uint32_t fore = 0;
  const bool has_fore = ambient_colour(ambients, kAmbientForeColor, fore);
  if (!ambient_colour(ambients, kAmbientConstantsFontColor, colours.constants) && has_fore) colours.constants = fore;
  if (!ambient_colour(ambients, kAmbientVariablesFontColor, colours.variables) && has_fore) colours.variables = fore;
  return !(colours == before);
}

bool take_ambient_fonts(IAmbientProperties& ambients, AmbientFontChoice& fonts) {
  using namespace ambient_font_detail;
  const AmbientFontChoice before = fonts;
  const bool numbers =
      read_font(ambient_font(ambients, kAmbientConstantsFont).Get(), fonts.number_face, fonts.number_points);
  if (read_font(ambient_font(ambients, kAmbientFont).Get(), fonts.text_face, fonts.text_points) && !numbers) {
    fonts.number_face = fonts.text_face;
    fonts.number_points = fonts.text_points;
  }
  return !(fonts == before);
}

}  // namespace plot3d
