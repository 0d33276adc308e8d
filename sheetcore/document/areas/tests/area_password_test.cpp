#include "sheetcore/area_password.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace {

TEST(AreaPassword, TheScrambleIsItsOwnInverseAndHidesTheText) {
  for (std::string plain : {std::string("a"), std::string("secret"), std::string("with blank"),
                            std::string("\0\xff\x01", 3), std::string(300, 'x')}) {
    const std::string stored = scramble_area_password(plain);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);
    EXPECT_EQ(scramble_area_password(stored), plain);
  }
}

TEST(AreaPassword, TheEmptyPasswordStaysEmptyAndTextsDiffer) {
  EXPECT_EQ(scramble_area_password(""), "");
  EXPECT_NE(scramble_area_password("abc"), scramble_area_password("abd"));
  EXPECT_EQ(scramble_area_password("abc"), scramble_area_password("abc"));
}

// RC4 keyed with the bytes 0..15: its first keystream bytes, worked out by hand from the
// published algorithm (a few lines of Python), so zeros scramble to exactly these.
TEST(AreaPassword, TheBuiltInKeyIsTheFirstSixteenByteValues) {
  ts::testing::ScopedHome home;
  const std::string stored = scramble_area_password(std::string(8, '\0'));
  const uint8_t want[8] = {0xe9, 0x9c, 0x40, 0xf9, 0x47, 0xe2, 0x19, 0xcc};
  EXPECT_EQ(stored, std::string(reinterpret_cast<const char*>(want), 8));
}

TEST(AreaPassword, TheKeyMaterialSettingChangesTheStoredForm) {
  ts::testing::ScopedHome home;
  const std::string builtin = scramble_area_password("secret");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const uint8_t material[3] = {1, 2, 3};
  ASSERT_EQ(RegSetValueExA(key, "LockAreaKeyMaterial", 0, REG_BINARY, material, 3), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string configured = scramble_area_password("secret");
  EXPECT_NE(configured, builtin);
  EXPECT_EQ(scramble_area_password(configured), "secret");
}

}  // namespace
