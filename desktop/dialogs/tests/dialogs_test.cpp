// The dialogs under the offscreen platform: opened, worked through their widgets and closed
// without blocking; assertions read the models and the profile.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/label_mnemonics.h"
#include "desktop/file_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/system_font.h"
#include "desktop/preferences_dialog.h"
#include "desktop/small_dialogs.h"
#include "desktop/splash.h"
#include "desktop/test_app.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}

// Records the texts of the message boxes the dialogs show and answers them with OK.
struct BoxRecorder {
  QStringList texts;
  ModalAnswerer answerer() {
    return [this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        texts << box->text();
        box->accept();
      }
    };
  }
};

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
  MemoryProfileStore store;
};

TEST_F(DialogsTest, PreferencesOkWritesTheShownPageAndAppliesAtOnce) {
  bool keys = true;
  int applied = 0;
  CPreferencesDlg sheet(store, {[&](bool on) { keys = on, ++applied; }, [&](bool) { ++applied; }});
  sheet.show();
  ASSERT_TRUE(sheet.page_opened(0));
  EXPECT_FALSE(sheet.page_opened(1));
  EXPECT_TRUE(sheet.settings_page()->win_keys->isChecked());
  sheet.settings_page()->win_keys->setChecked(false);
  sheet.settings_page()->recent_files->setValue(7);
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(applied, 2);
  EXPECT_FALSE(keys);
  EXPECT_EQ(store.read("Preferences", "WinKeys", ""), "0");
  EXPECT_EQ(mru_file_count(store), 7);
  EXPECT_FALSE(store.has("Preferences", "SaveAsMathML")) << "the HTML page was never shown";
}

TEST_F(DialogsTest, PreferencesCancelWritesNothing) {
  CPreferencesDlg sheet(store, {}, nullptr, 2);
  sheet.show();
  EXPECT_EQ(sheet.active_page(), 2) << "the page asked for is shown first";
  sheet.security_page()->levels[0]->click();
  press(sheet, QDialogButtonBox::Cancel);
  EXPECT_EQ(store.write_count(), 0u);
}

TEST_F(DialogsTest, SpinArrowsStepThroughTheModel) {
  CPreferencesDlg sheet(store, {});
  sheet.show();
  QSpinBox* recent = sheet.settings_page()->recent_files;
  recent->setValue(8);
  recent->stepUp();
  recent->stepUp();
  EXPECT_EQ(recent->value(), 9);
  QSpinBox* undo = sheet.settings_page()->undo_limit;
  undo->setValue(105);
  undo->stepUp();
  EXPECT_EQ(undo->value(), 110);
  undo->setValue(105);
  undo->stepDown();
  EXPECT_EQ(undo->value(), 100);
}

TEST_F(DialogsTest, RadioChoicesEnableTheirFieldsAndDescriptions) {
  store.write("Preferences", "SaveAsWebImages", "1");
  CPreferencesDlg sheet(store, {}, nullptr, 1);
  sheet.show();
  CWebOptions* web = sheet.web_page();
  EXPECT_TRUE(web->images[0]->isChecked());
  EXPECT_FALSE(web->quality->isEnabled());
  EXPECT_FALSE(web->renderer->isEnabled());
  web->images[1]->click();
  web->mathml[1]->click();
  EXPECT_TRUE(web->quality->isEnabled());
  EXPECT_TRUE(web->renderer->isEnabled());
  EXPECT_FALSE(web->template_path->isEnabled());
  sheet.set_active_page(2);
  CSecurityProps* security = sheet.security_page();
  EXPECT_TRUE(security->levels[1]->isChecked());
  const QString before = security->description->text();
  security->levels[2]->click();
  EXPECT_NE(security->description->text(), before);
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(store.read("Preferences", "SaveAsWebImages", ""), "0");
  EXPECT_EQ(store.read("Preferences", "SaveAsMathML", ""), "1");
  EXPECT_EQ(store.read("Preferences", "ScriptSecurityLevel", ""), "2");
}

TEST_F(DialogsTest, LanguageChangeShowsTheRestartMessageOnce) {
  store.write("AppSettings", "InstalledLanguages", "EN,DE");
  BoxRecorder boxes;
  ScopedModalAnswerer answer(boxes.answerer());
  CPreferencesDlg sheet(store, {}, nullptr, 3);
  sheet.show();
  CLanguage* page = sheet.language_page();
  EXPECT_EQ(page->resource_language->count(), 2);
  EXPECT_TRUE(page->dialect->isEnabled());
  page->spell_language->setCurrentIndex(1);
  EXPECT_FALSE(page->dialect->isEnabled());
  page->resource_language->setCurrentIndex(1);
  page->math_language->setCurrentIndex(1);
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(store.read("Preferences", "ResourceLanguage", ""), "DE");
  EXPECT_EQ(store.read("Spell-Check", "SpellLanguage", ""), "DE");
}

TEST_F(DialogsTest, AFreshProfileShowsTheProgramsLanguageInEveryBox) {
  CPreferencesDlg sheet(store, {}, nullptr, 3);
  sheet.show();
  CLanguage* page = sheet.language_page();
  for (QComboBox* box : {page->resource_language, page->math_language, page->spell_language}) {
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->currentText(), QStringLiteral("English"));
  }
  EXPECT_EQ(page->dialect->currentText(), QStringLiteral("American"));
  EXPECT_TRUE(page->dialect->isEnabled());
  EXPECT_EQ(labels_without_buddy(sheet), std::vector<std::string>{});
}

TEST_F(DialogsTest, RunPreferencesThroughTheAnswerer) {
  ScopedModalAnswerer answer([](QDialog& dialog) { press(dialog, QDialogButtonBox::Ok); });
  EXPECT_TRUE(run_preferences(nullptr, store, {}));
  EXPECT_EQ(store.read("Tip", "Startup", ""), "1");
  ScopedModalAnswerer leave_open([](QDialog&) {});
  EXPECT_FALSE(run_preferences(nullptr, store, {})) << "a sheet left open counts as cancelled";
}

TEST_F(DialogsTest, PathLabelKeepsTheStartAndTheFileName) {
  QWidget parent;
  CPathLabel label(&parent);
  label.resize(160, 20);
  const QString path = "/home/someone/projects/very/deep/folder/structure/holding/results.tsd";
  label.set_path(path);
  const QString shown = label.shown_text();
  EXPECT_NE(shown, path);
  EXPECT_TRUE(shown.startsWith("/home")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("results.tsd")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026)) || shown.contains("...")) << shown.toStdString();
  label.resize(2000, 20);
  EXPECT_EQ(label.shown_text(), path);
  EXPECT_EQ(label.path(), path);
}

TEST_F(DialogsTest, PropertySheetUsesTheDialogFontAndOpensEachPageOnce) {
  CTSPropertySheet sheet("Sheet", nullptr, 1);
  auto* first = new QWidget;
  QFont tiny = first->font();
  tiny.setPointSize(6);
  first->setFont(tiny);
  sheet.add_page(first, "one");
  sheet.add_page(new QWidget, "two");
  std::vector<int> opened;
  QObject::connect(&sheet, &CTSPropertySheet::pageOpened, [&](int page) { opened.push_back(page); });
  sheet.show();
  sheet.set_active_page(0);
  sheet.set_active_page(1);
  sheet.set_active_page(0);
  EXPECT_EQ(opened, (std::vector<int>{1, 0}));
  EXPECT_EQ(first->font(), GetSystemLogfont(nullptr, 90)) << "pages take the sheet's font";
  EXPECT_EQ(sheet.buttons()->button(QDialogButtonBox::Apply), nullptr);
}

class TipDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    path = (fs::temp_directory_path() / ("tsdesk-tips-" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream(path) << "; tips\nfirst tip\nsecond tip\n";
  }
  void TearDown() override { fs::remove(path); }
  std::string path;
};

TEST_F(TipDialogTest, NextAndOk) {
  {
    CTipDlg dialog(store, QString::fromStdString(path));
    dialog.show();
    EXPECT_EQ(dialog.tip->text(), "first tip");
    ASSERT_TRUE(dialog.next->isEnabled());
    dialog.next->click();
    EXPECT_EQ(dialog.tip->text(), "second tip");
    dialog.show_at_start->setChecked(false);
    press(dialog, QDialogButtonBox::Ok);
  }
  EXPECT_EQ(store.read_int("Tip", "Startup", 1), 0);
  EXPECT_GT(store.read_int("Tip", "FilePosition", 0), 0);
  ScopedModalAnswerer answer([](QDialog& dialog) { dialog.accept(); });
  EXPECT_FALSE(show_tip_of_the_day(nullptr, true, store, QString::fromStdString(path))) << "off at start";
  EXPECT_TRUE(show_tip_of_the_day(nullptr, false, store, QString::fromStdString(path))) << "the command always shows it";
}

TEST_F(DialogsTest, TheProgramsTipsFileLiesBesideItAndHoldsTips) {
  const QString path = default_tips_path(store);
  EXPECT_TRUE(path.endsWith("/Ttips_EN.txt")) << path.toStdString();
  TipOfTheDay tips(store, path.toStdString());
  ASSERT_TRUE(tips.has_file()) << path.toStdString();
  const std::string first = tips.tip();
  EXPECT_TRUE(tips.next());
  EXPECT_NE(tips.tip(), first);
  store.write("Preferences", "ResourceLanguage", "DE");
  EXPECT_TRUE(default_tips_path(store).endsWith("/Ttips_DE.txt"));
}

TEST_F(TipDialogTest, WithoutATipsFileNextIsOff) {
  CTipDlg dialog(store, "/nonexistent/Ttips_EN.txt");
  EXPECT_FALSE(dialog.next->isEnabled());
  EXPECT_FALSE(dialog.tip->text().isEmpty());
}

TEST_F(DialogsTest, AboutShowsNameVersionAndText) {
  const AboutText about = about_text();
  EXPECT_FALSE(about.name.isEmpty());
  EXPECT_TRUE(about.version.contains(TS_PROGRAM_VERSION_TEXT)) << about.version.toStdString();
  EXPECT_FALSE(about.text.isEmpty());
  int shown = 0;
  ScopedModalAnswerer answer([&](QDialog& dialog) {
    ++shown;
    EXPECT_TRUE(dialog.isVisible());
    press(dialog, QDialogButtonBox::Ok);
  });
  show_about(nullptr);
  EXPECT_EQ(shown, 1);
}

class NewDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    root = fs::temp_directory_path() / ("tsdesk-new-" + std::to_string(::getpid()));
    for (const char* file : {"program/Templates/Normal.tst", "program/Templates/Engineering.tst",
                             "user/Templates/Mine.tst"}) {
      fs::create_directories((root / file).parent_path());
      std::ofstream(root / file) << "";
    }
  }
  void TearDown() override { fs::remove_all(root); }
  TemplateCatalogue catalogue() const { return TemplateCatalogue((root / "program").string(), (root / "user").string()); }
  fs::path root;
};

TEST_F(NewDialogTest, ListsTemplatesAndSelectsTheNormalOne) {
  CNewDlg dialog(catalogue());
  ASSERT_EQ(dialog.list->count(), 4);
  EXPECT_EQ(dialog.list->item(0)->text(), CNewDlg::blank_label());
  EXPECT_EQ(dialog.list->currentItem()->text(), "Normal");
  dialog.list->setCurrentRow(3);
  press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result_path().toStdString(), (root / "user/Templates/Mine.tst").string())
      << "a user template lies under the user's folder";
}

TEST_F(NewDialogTest, ChoicesThroughTheEntryPoint) {
  struct Case {
    int row;  // -1: cancel
    std::optional<QString> expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, QString()},
           {1, QString::fromStdString((root / "program/Templates/Engineering.tst").string())},
           {-1, std::nullopt}}) {
    ScopedModalAnswerer answer([&](QDialog& dialog) {
      auto& chooser = static_cast<CNewDlg&>(dialog);
      if (c.row < 0) return press(chooser, QDialogButtonBox::Cancel);
      chooser.list->setCurrentRow(c.row);
      press(chooser, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(choose_new_template(nullptr, catalogue()), c.expected) << c.row;
  }
}

TEST_F(NewDialogTest, BrowseStartsInTheTemplatesFolderAndTakesTheChosenFile) {
  ScriptedFileChooser chooser;
  ScopedFileChooser use(chooser);
  const QString other = QString::fromStdString((root / "elsewhere.tst").string());
  chooser.answer(FileDialogAnswer::files({other}));
  CNewDlg dialog(catalogue());
  dialog.show();
  dialog.browse->click();
  ASSERT_EQ(chooser.requests().size(), 1);
  EXPECT_TRUE(chooser.requests()[0].open);
  EXPECT_TRUE(chooser.requests()[0].initial_name.startsWith(QString::fromStdString((root / "program/Templates").string())));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.result_path(), other);
  CNewDlg cancelled(catalogue());
  cancelled.show();
  cancelled.browse->click();  // the empty queue cancels
  EXPECT_TRUE(cancelled.isVisible()) << "a cancelled browse leaves the New dialog open";
}

TEST_F(DialogsTest, BrowseButtonsOfThePreferences) {
  ScriptedFileChooser chooser;
  ScopedFileChooser use(chooser);
  chooser.answer(FileDialogAnswer::files({"/srv/pages/template.htm"}));
  const QString folder = QString::fromStdString(fs::temp_directory_path().string());
  ScopedModalAnswerer answer([&](QDialog& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
      files->selectFile(folder);
      static_cast<QDialog*>(files)->accept();
    }
  });
  CPreferencesDlg sheet(store, {});
  sheet.show();
  sheet.settings_page()->browse->click();
  EXPECT_EQ(QDir(sheet.settings_page()->folder->path()), QDir(folder));
  sheet.set_active_page(1);
  sheet.web_page()->layout[1]->click();
  sheet.web_page()->template_browse->click();
  EXPECT_EQ(sheet.web_page()->template_path->text(), "/srv/pages/template.htm");
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(store.read("Preferences", "SaveAsWebTemplate", ""), "/srv/pages/template.htm");
  EXPECT_EQ(store.read("Preferences", "SaveAsWebLayout", ""), "1");
  EXPECT_EQ(QDir(QString::fromStdString(store.read("Preferences", "Default Worksheet Folder", ""))), QDir(folder));
}

class SplashTest : public DialogsTest {
 protected:
  void TearDown() override { CSplashWnd::reset(); }
};

TEST_F(SplashTest, ShownOnlyWhenEnabledAndOnce) {
  EXPECT_EQ(CSplashWnd::show_splash(nullptr), nullptr);
  CSplashWnd::enable(true);
  CSplashWnd* splash = CSplashWnd::show_splash(nullptr);
  ASSERT_NE(splash, nullptr);
  EXPECT_FALSE(splash->picture().isNull());
  EXPECT_EQ(CSplashWnd::show_splash(nullptr), nullptr) << "one splash at a time";
  EXPECT_EQ(CSplashWnd::current(), splash);
}

TEST_F(SplashTest, AnyPressHidesItAndIsConsumed) {
  CSplashWnd::enable(true);
  // Events of a device of the test's own: the default keyboard would outlive the application.
  const QInputDevice keyboard("test keyboard", 1, QInputDevice::DeviceType::Keyboard);
  const auto key_event = [&](QEvent::Type type) {
    return QKeyEvent(type, Qt::Key_A, Qt::NoModifier, 0, 0, 0, QString(), false, 1, &keyboard);
  };
  QKeyEvent release = key_event(QEvent::KeyRelease);
  EXPECT_FALSE(CSplashWnd::filter(&release)) << "no splash yet";
  ASSERT_NE(CSplashWnd::show_splash(nullptr), nullptr);
  EXPECT_FALSE(CSplashWnd::filter(&release));
  QKeyEvent key = key_event(QEvent::KeyPress);
  EXPECT_TRUE(CSplashWnd::filter(&key));
  EXPECT_EQ(CSplashWnd::current(), nullptr);
  EXPECT_FALSE(CSplashWnd::filter(&key)) << "later keys go on";
}

TEST_F(SplashTest, TheTimerHidesIt) {
  CSplashWnd::enable(true);
  QWidget main;
  CSplashWnd* splash = CSplashWnd::show_splash(&main);
  ASSERT_NE(splash, nullptr);
  auto* timer = splash->findChild<QTimer*>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_EQ(timer->interval(), CSplashWnd::kShowMilliseconds);
  timer->start(1);
  EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::current() == nullptr; }, 2000));
}

}  // namespace
}  // namespace desk
