// The face sources: fontconfig (the fonts Qt draws with) and a fixed table for tests.
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>

#include "display/font_faces.h"

namespace {

// Installed faces that stand for the faces worksheets name.
constexpr const char* STAND_INS[][2] = {
    {"Liberation Serif", "Times New Roman"},
    {"Liberation Sans", "Arial"},
    {"Liberation Mono", "Courier New"},
};
constexpr int32_t BOTH = FONT_ON_SCREEN | FONT_ON_PRINTER;

void add_standard_sizes(const std::function<void(const FaceSize&)>& add) {
  for (const int32_t p : STANDARD_SIZES) add({points_to_font_height(p), 0, p, BOTH});
}

// The installed family a face name is drawn with.
const char* installed_family(const char* face) {
  for (const auto& s : STAND_INS)
    if (std::strcmp(face, s[1]) == 0) return s[0];
  return face;
}

class FontconfigSource final : public FontFaceSource {
 public:
  ~FontconfigSource() override {
    if (m_config) FcConfigDestroy(m_config);
  }

  void list_faces(const std::function<void(const char*, int32_t, int32_t)>& add) override {
    add("Symbol", SYMBOL_CHARSET, BOTH);
    FcConfig* config = config_();
    if (!config) return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        const char* name = reinterpret_cast<const char*>(family);
        add(name, 0, BOTH);
        for (const auto& s : STAND_INS)
          if (std::strcmp(name, s[0]) == 0) add(s[1], 0, BOTH);
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }

  void list_sizes(const char* face, const std::function<void(const FaceSize&)>& add) override {
    if (std::strcmp(face, "Symbol") == 0) return add_standard_sizes(add);
    FcConfig* config = config_();
    if (!config) return;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(installed_family(face)));
    FcObjectSet* objects = FcObjectSetBuild(FC_SCALABLE, FC_PIXEL_SIZE, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    bool scalable = false;
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcBool s = FcFalse;
        if (FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &s) == FcResultMatch && s) scalable = true;
        double pixels = 0;
        if (FcPatternGetDouble(set->fonts[i], FC_PIXEL_SIZE, 0, &pixels) == FcResultMatch && pixels > 0) {
          const int32_t points = static_cast<int32_t>(std::lround(pixels * 72 / SCREEN_DPI));
          add({-static_cast<int32_t>(std::lround(pixels)), 0, points, BOTH});
        }
      }
      FcFontSetDestroy(set);
    }
    if (scalable) add_standard_sizes(add);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }

 private:
  FcConfig* config_() {
    if (!m_config) m_config = FcInitLoadConfigAndFonts();
    return m_config;
  }
  FcConfig* m_config = nullptr;
};

class FixedSource final : public FontFaceSource {
 public:
  explicit FixedSource(std::vector<FixedFace> faces) : m_faces(std::move(faces)) {}
  void list_faces(const std::function<void(const char*, int32_t, int32_t)>& add) override {
    for (const FixedFace& f : m_faces) add(f.face.c_str(), f.charset, BOTH);
  }
  void list_sizes(const char* face, const std::function<void(const FaceSize&)>& add) override {
    for (const FixedFace& f : m_faces) {
      if (f.face != face) continue;
      if (f.points.empty()) return add_standard_sizes(add);
      for (const int32_t p : f.points) add({points_to_font_height(p), 0, p, BOTH});
    }
  }

 private:
  std::vector<FixedFace> m_faces;
};

}  // namespace

std::unique_ptr<FontFaceSource> make_fontconfig_source() { return std::make_unique<FontconfigSource>(); }

std::unique_ptr<FontFaceSource> make_fixed_face_source(std::vector<FixedFace> faces) {
  return std::make_unique<FixedSource>(std::move(faces));
}
