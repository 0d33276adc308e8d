// A container's ambient font objects (a Name and a Size given by a peer): the fonts a plot takes
// from them always have a face of 1 to 31 bytes and 1 to 1638 points. Input: 8 bytes of size
// (ten-thousandths of a point, little end first), then the name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/com_object.h"
#include "plot3d/ambient_fonts.h"

namespace {

[[noreturn]] void ambient_fonts_fuzz_fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

class FuzzAmbients final : public ts::ComObject<FuzzAmbients, plot3d::IAmbientProperties> {
 public:
  ts::ComPtr<IDispatch> font;
  HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
    if (id != plot3d::kAmbientFont && id != plot3d::kAmbientConstantsFont) return DISP_E_MEMBERNOTFOUND;
    value->vt = VT_DISPATCH;
    value->pdispVal = font.Get();
    font->AddRef();
    return S_OK;
  }
};

void check_font(const std::string& face, int32_t points) {
  if (face.empty() || face.size() > 31) ambient_fonts_fuzz_fail("face length");
  if (points < 1 || points > 1638) ambient_fonts_fuzz_fail("point size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  uint64_t raw = 0;
  for (int i = 7; i >= 0; --i) raw = raw << 8 | data[i];
  const ts::ComPtr<FuzzAmbients> ambients(new FuzzAmbients);
  ambients->font = plot3d::make_font_object(
      std::string_view(reinterpret_cast<const char*>(data + 8), size - 8), static_cast<int64_t>(raw));
  plot3d::AmbientFontChoice fonts;
  plot3d::take_ambient_fonts(*ambients.Get(), fonts);
  check_font(fonts.number_face, fonts.number_points);
  check_font(fonts.text_face, fonts.text_points);
  return 0;
}
