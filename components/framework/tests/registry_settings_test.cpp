// CRegistry: settings by section, defaults, and the 255-character cap.
#include <gtest/gtest.h>

#include <string>

#include "lwfc/registry_settings.h"
#include "testsupport/scoped_home.h"

TEST(RegistrySettings, ReadsWritesAndFallsBack) {
  ts::testing::ScopedHome home;
  CRegistry reg(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test");
  char buf[300];
  EXPECT_EQ(reg.GetString("Sec", "Missing", "dflt", buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "dflt");
  ASSERT_TRUE(reg.WriteString("Sec", "Name", "value"));
  EXPECT_EQ(reg.GetString("Sec", "Name", "dflt", buf, sizeof buf), 5);
  EXPECT_STREQ(buf, "value");
  ASSERT_TRUE(reg.WriteString("", "Top", "root key"));
  EXPECT_EQ(ts::reg_get_string(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test", "Top"), "root key");
  ASSERT_TRUE(reg.WriteString("Sec", "Empty", ""));
  EXPECT_EQ(reg.GetString("Sec", "Empty", "dflt", buf, sizeof buf), 4);  // empty: the default

  ASSERT_TRUE(reg.WriteString("Sec", "Long", std::string(400, 'x').c_str()));
  EXPECT_EQ(reg.GetString("Sec", "Long", "", buf, sizeof buf), 255);
  char small[8];
  EXPECT_EQ(reg.GetString("Sec", "Long", "", small, sizeof small), 7);
  EXPECT_STREQ(small, "xxxxxxx");
}

TEST(RegistrySettings, TextFormFallsBackAndKeepsTheCap) {
  ts::testing::ScopedHome home;
  CRegistry reg(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test");
  EXPECT_EQ(reg.GetString("Sec", "Missing", "dflt"), "dflt");
  ASSERT_TRUE(reg.WriteString("Sec", "Name", "value"));
  EXPECT_EQ(reg.GetString("Sec", "Name", "dflt"), "value");
  ASSERT_TRUE(reg.WriteString("Sec", "Empty", ""));
  EXPECT_EQ(reg.GetString("Sec", "Empty", "dflt"), "dflt");
  ASSERT_TRUE(reg.WriteString("Sec", "Long", std::string(400, 'x').c_str()));
  EXPECT_EQ(reg.GetString("Sec", "Long", ""), std::string(255, 'x'));
}

TEST(RegistrySettings, NumbersAndSections) {
  ts::testing::ScopedHome home;
  CRegistry reg(HKEY_CURRENT_USER, "Software\\Test");
  EXPECT_EQ(reg.GetInt("Sec", "Count", 7), 7);
  ASSERT_TRUE(reg.WriteInt("Sec", "Count", -12));
  EXPECT_EQ(reg.GetInt("Sec", "Count", 7), -12);
  ASSERT_TRUE(reg.WriteString("Sec", "Text", "5"));
  EXPECT_EQ(reg.GetInt("Sec", "Text", 7), 7);  // a text is no number
  char buf[16];
  EXPECT_EQ(reg.GetString("Sec", "Count", "dflt", buf, sizeof buf), 4);  // a number is no text
  ASSERT_TRUE(reg.WriteInt("Sec", nullptr, 0));  // a null name deletes the section
  EXPECT_EQ(reg.GetInt("Sec", "Count", 7), 7);
  EXPECT_TRUE(reg.DeleteSection("Never"));
  ASSERT_TRUE(reg.WriteString("Other", "A", "b"));
  ASSERT_TRUE(reg.WriteString("Other", nullptr, nullptr));
  EXPECT_EQ(reg.GetString("Other", "A", "gone", buf, sizeof buf), 4);
}
