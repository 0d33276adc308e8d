// The program registers itself for bus activation: the activation file names the program with
// its path kept whole by the quoting of the Exec line, and refuses what it cannot write.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "desktop/bus_registration.h"
#include "testsupport/scoped_env.h"

namespace tsauto {
namespace {

TEST(BusRegistration, TheExecLineKeepsThePathWhole) {
  struct Case {
    const char* program;
    const char* exec;
  };
  const Case cases[] = {
      {"/usr/bin/tessary", "Exec='/usr/bin/tessary' --automation"},
      {"/opt/my tools/tessary", "Exec='/opt/my tools/tessary' --automation"},
      {"/home/o'neil/bin/tessary", "Exec='/home/o'\\''neil/bin/tessary' --automation"},
      {"/x/$HOME;rm -rf/tessary", "Exec='/x/$HOME;rm -rf/tessary' --automation"},
  };
  for (const Case& c : cases) {
    const std::string text = bus_activation_text(c.program);
    EXPECT_EQ(text, std::string("[D-BUS Service]\nName=org.tessary.Tessary\n") + c.exec + "\n") << c.program;
  }
}

TEST(BusRegistration, WritesTheFileIntoTheUsersServicesFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  {
    ts::testing::ScopedEnv data("XDG_DATA_HOME", home.path().toStdString() + "/data");
    EXPECT_EQ(user_bus_services_folder(), home.path().toStdString() + "/data/dbus-1/services");
  }
  {
    ts::testing::ScopedEnv data("XDG_DATA_HOME", "");
    ts::testing::ScopedEnv user("HOME", home.path().toStdString());
    EXPECT_EQ(user_bus_services_folder(), home.path().toStdString() + "/.local/share/dbus-1/services");
  }
  std::string problem;
  const std::string folder = home.path().toStdString() + "/a/b/services";
  const std::string written = register_bus_activation("/usr/bin/tessary", folder, &problem);
  ASSERT_EQ(written, folder + "/org.tessary.Tessary.service") << problem;
  QFile file(QString::fromStdString(written));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), bus_activation_text("/usr/bin/tessary"));
  // Written again, it is replaced.
  EXPECT_EQ(register_bus_activation("/opt/tessary", folder, &problem), written);
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), bus_activation_text("/opt/tessary"));
}

TEST(BusRegistration, RefusesWhatItCannotWrite) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QFile blocker(home.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  struct Case {
    std::string program;
    std::string folder;
    const char* reason;
  };
  const Case cases[] = {
      {"tessary", home.path().toStdString(), "not a full path"},
      {"/usr/bin/tes\nsary", home.path().toStdString(), "not a full path"},
      {"/usr/bin/tessary", "", "no folder"},
      {"/usr/bin/tessary", home.path().toStdString() + "/file/services", "cannot be made"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(register_bus_activation(c.program, c.folder, &problem), "") << c.program;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace tsauto
