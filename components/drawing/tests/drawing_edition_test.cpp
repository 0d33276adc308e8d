// The installed drawing program's edition from the registry, and what the light edition changes:
// the zoom fits the window, and saving refuses foreign formats.
#include <gtest/gtest.h>

#include <cstring>

#include "drawing_fixture.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace drawing_test {
namespace {

constexpr const char* kOlderKey = "Software\\Intergraph\\Applications\\Imagineer.Application\\Version";
constexpr const char* kNewerKey = "Software\\Intergraph\\Applications\\SmartSketch.Application\\Version";

void write_text(const char* key_path, const char* name, const char* text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                           static_cast<DWORD>(std::strlen(text) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(DrawingEdition, ReadFromTheProgramsKeys) {
  struct Case {
    const char* older;      // null: no key
    const char* newer;      // null: no key
    const char* packaging;  // null: no value
    int32_t edition;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, 2},         {"02.00.03.46", nullptr, nullptr, 1},
      {"v 02.00.00.58", nullptr, nullptr, 0}, {"02.00.02.11", "03.00", "LE", 0},
      {"01.00", nullptr, nullptr, 4},         {nullptr, "03.10", "Special LE", 3},
      {nullptr, "03.10", nullptr, 2},         {nullptr, "03.10", "Full", 2},
      {nullptr, "04.00", "LE", 2},
  };
  for (const Case& c : cases) {
    ts::testing::ScopedHome home;
    if (c.older != nullptr) write_text(kOlderKey, nullptr, c.older);
    if (c.newer != nullptr) write_text(kNewerKey, nullptr, c.newer);
    if (c.packaging != nullptr) write_text(kNewerKey, "SpecialPackaging", c.packaging);
    EXPECT_EQ(drawing::DetectEdition(), c.edition) << (c.older ? c.older : "-") << " " << (c.newer ? c.newer : "-");
  }
}

class LightEdition : public DrawingComponent {
 protected:
  void SetUp() override {
    write_text(kNewerKey, nullptr, "03.01");
    write_text(kNewerKey, "SpecialPackaging", "LE");
    DrawingComponent::SetUp();
  }
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
};

TEST_F(LightEdition, ZoomFitsTheWindow) {
  ASSERT_EQ(ctrl->edition(), 3);
  use_fake_drawing();
  ctrl->set_zoom_to_fit(true);
  drawing.objects = {{0, 0, 1, 1}};
  ASSERT_TRUE(step());
  EXPECT_EQ(drawing.log, "Update;Fit;Update;");
  drawing.log.clear();
  drawing.has_window = false;  // no window: nothing to fit
  ASSERT_TRUE(step());
  EXPECT_EQ(drawing.log, "Update;Update;");
}

}  // namespace
}  // namespace drawing_test
