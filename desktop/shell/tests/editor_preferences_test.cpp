// The editor's preferences as the program applies them: smart equal signs and implied
// multiplication from the stored settings at start and from the Preferences sheet, reaching the
// keys typed into a worksheet; and the defaults a new user's settings start with.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <cstdlib>
#include <string>

#include "desktop/application_shell.h"
#include "desktop/main_frame.h"
#include "desktop/modal_runner.h"
#include "desktop/preferences_dialog.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "e2e_support.h"
#include "platform/registry.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace e2e {
namespace {

class EditorPreferences : public ProgramTest {
 protected:
  void TearDown() override {
    ProgramTest::TearDown();
    // The library's settings outlive the program: the next test starts from the defaults.
    CTessaryApp::set_smart_equal_signs(true);
    CTessaryApp::set_implied_multiply(false);
  }

  // Types into free space below the last equation and answers the kind of the equation's top
  // node ("" when no equation took the keys).
  std::string typed_kind(const QString& keys, int y, bool implied_times = false) {
    CTessaryDoc* doc = frame().active_document();
    CTessaryView* view = view_of(doc);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(120, y));
    QTest::keyClicks(view, keys.left(1));
    if (implied_times) QTest::keyClick(view, Qt::Key_8, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(view, keys.mid(1));
    docRegion* region = doc->core()->current_region();
    eqRegion* eq = region != nullptr ? region->castToEq() : nullptr;
    if (eq == nullptr || eq->topNode() == nullptr) return {};
    return node_type_name(eq->topNode()->type);
  }
};

TEST_F(EditorPreferences, StoredSmartEqualSignsDecideWhatEqualsMakesOfAnUndefinedName) {
  const struct {
    const char* stored;  // null: never stored
    const char* kind;
  } rows[] = {{nullptr, "DEFINE"}, {"1", "DEFINE"}, {"0", "COMPUTE"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored != nullptr ? row.stored : "missing");
    if (row.stored != nullptr) profile_.write("Preferences", "SmartEqualSigns", row.stored);
    start();
    EXPECT_EQ(typed_kind(QStringLiteral("y="), 100), row.kind);
    shell_.reset();
  }
}

TEST_F(EditorPreferences, ThePreferencesSheetSwitchesSmartEqualSignsAtOnce) {
  start();
  EXPECT_EQ(typed_kind(QStringLiteral("y="), 100), "DEFINE");
  int shown = 0;
  {
    desk::ScopedModalAnswerer answer([&shown](QDialog& dialog) {
      auto* sheet = dynamic_cast<desk::CPreferencesDlg*>(&dialog);
      if (sheet == nullptr) return;
      ++shown;
      sheet->show();
      sheet->settings_page()->smart_equal_signs->setChecked(false);
      sheet->accept();
    });
    ASSERT_TRUE(frame().run_command("ID_VIEW_PREFERENCES"));
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(profile_.read("Preferences", "SmartEqualSigns", ""), "0");
  EXPECT_EQ(typed_kind(QStringLiteral("z="), 220), "COMPUTE");
}

TEST_F(EditorPreferences, CtrlShiftEightInsertsAnImpliedProductOnlyWhenStoredOn) {
  const struct {
    const char* stored;
    const char* kind;  // the top node after "2", Ctrl+Shift+8, "3"
  } rows[] = {{"1", "TIMES"}, {"0", "NAME"}};  // off: the key does nothing, "23" is typed
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    profile_.write("Preferences", "ImpliedMultiply", row.stored);
    start();
    EXPECT_EQ(typed_kind(QStringLiteral("23"), 100, true), row.kind);
    shell_.reset();
  }
}

// The machine-wide defaults reach a new user's settings once; the mark keeps later starts from
// copying again.
class FirstRunSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    ASSERT_TRUE(home_.isValid());
    const char* old = std::getenv("TESSARY_HOME");
    saved_home_ = old != nullptr ? old : "";
    setenv("TESSARY_HOME", home_.path().toUtf8().constData(), 1);
    ts::registry_reset();
  }
  void TearDown() override {
    setenv("TESSARY_HOME", saved_home_.c_str(), 1);
    ts::registry_reset();
    CTessaryApp::set_smart_equal_signs(true);
  }

  // The program's start over its own profile.
  void start_program() {
    desk::ApplicationShell::Options options;
    options.settings = &settings_;
    options.recovery_folder = home_.filePath(QStringLiteral("recovery"));
    options.show_splash = false;
    options.offer_recovery = false;
    options.show_frame = false;
    desk::ApplicationShell shell(std::move(options));
  }

  QTemporaryDir home_;
  QSettings settings_{home_.filePath(QStringLiteral("bars.ini")), QSettings::IniFormat};
  std::string saved_home_;
};

constexpr const char* kDefaults = "SOFTWARE\\Orvantis\\Tessary 11\\Default";
constexpr const char* kUser = "Software\\Orvantis\\Tessary 11";

TEST_F(FirstRunSettings, DefaultsAreCopiedOnceWithTheirSubkeysAndApplied) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, std::string(kDefaults) + "\\Preferences", "SmartEqualSigns", "0"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, std::string(kDefaults) + "\\Preferences\\Deeper", "Name", "v"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, kDefaults, "Top", "t"));
  start_program();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, std::string(kUser) + "\\Preferences", "SmartEqualSigns"), "0");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, std::string(kUser) + "\\Preferences\\Deeper", "Name"), "v");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kUser, "Top"), "t");
  EXPECT_FALSE(CTessaryApp::smart_equal_signs()) << "the copied preference is applied at start";

  // The user's own change survives the next start.
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, std::string(kUser) + "\\Preferences", "SmartEqualSigns", "1"));
  start_program();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, std::string(kUser) + "\\Preferences", "SmartEqualSigns"), "1");
  EXPECT_TRUE(CTessaryApp::smart_equal_signs());
}

TEST_F(FirstRunSettings, WithoutDefaultsTheStartIsStillMarked) {
  start_program();
  HKEY mark = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kUser) + "\\Initialized").c_str(), 0, KEY_READ, &mark),
            ERROR_SUCCESS);
  RegCloseKey(mark);

  // Defaults that appear later are not copied over a marked user.
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, kDefaults, "Late", "x"));
  start_program();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kUser, "Late", "none"), "none");
}

TEST_F(FirstRunSettings, OversizedDefaultsAreLeftOutAndTheRestCopied) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, kDefaults, "Long", std::string(5000, 'x')));
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, kDefaults, std::string(300, 'n'), "long name"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, kDefaults, "Short", "s"));
  start_program();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kUser, "Long", "none"), "none");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kUser, std::string(300, 'n'), "none"), "none");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kUser, "Short"), "s");
}

}  // namespace
}  // namespace e2e
