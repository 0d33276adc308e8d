// The settings paths, the per-user folder, menu copying and the dialog font.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSignalSpy>

#include <memory>

#include "desktop/menu_copy.h"
#include "desktop/settings_paths.h"
#include "desktop/system_font.h"
#include "widget_test_app.h"
#include "scoped_user_folders.h"

namespace {

class UiSettings : public ::testing::Test {
 protected:
  void SetUp() override { desk::testing::widget_test_app(); }
};

TEST_F(UiSettings, TheSettingsKeysAreThoseOfTheSettingsStore) {
  QString key = QStringLiteral("stale");
  ASSERT_TRUE(desk::GetResIniPath(key));
  EXPECT_EQ(key, "Software\\Orvantis\\Tessary 11");
  ASSERT_TRUE(desk::GetResSettingsPath(key));
  EXPECT_EQ(key, "Software\\Orvantis\\Tessary 11\\Toolbar Settings");
}

TEST_F(UiSettings, TheDataFolderIsMadeOnFirstUseAndEndsWithASlash) {
  desk::testing::ScopedUserFolders user;
  const QString expected = user.home() + "/.local/share/tessary/";
  QString folder;
  ASSERT_TRUE(desk::GetAppDataFolder(folder));
  EXPECT_EQ(folder, expected);
  EXPECT_TRUE(QDir(folder).exists());
  ASSERT_TRUE(desk::GetAppDataFolder(folder));
  EXPECT_EQ(folder, expected);

  qputenv("XDG_DATA_HOME", (user.home() + "/data/").toUtf8());
  ASSERT_TRUE(desk::GetAppDataFolder(folder));
  EXPECT_EQ(folder, user.home() + "/data/tessary/");

  // No data folder known: false, the text left alone.
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("HOME");
  folder = QStringLiteral("kept");
  EXPECT_FALSE(desk::GetAppDataFolder(folder));
  EXPECT_EQ(folder, "kept");
}

QIcon coloured_icon(Qt::GlobalColor colour) {
  QPixmap pixmap(8, 8);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

// File: New, Open (with an icon, disabled), a separator, Grid (checkable, checked), and
// a submenu Recent holding one entry.
struct SourceMenu {
  QMenu file{QStringLiteral("&File")};
  QAction* open = nullptr;
  QAction* grid = nullptr;
  QMenu* recent = nullptr;

  SourceMenu() {
    file.addAction(QStringLiteral("&New"))->setData(100);
    open = file.addAction(coloured_icon(Qt::red), QStringLiteral("&Open..."));
    open->setData(101);
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    open->setEnabled(false);
    file.addSeparator();
    grid = file.addAction(QStringLiteral("&Grid"));
    grid->setCheckable(true);
    grid->setChecked(true);
    grid->setData(102);
    recent = file.addMenu(coloured_icon(Qt::blue), QStringLiteral("&Recent"));
    recent->addAction(QStringLiteral("one.tsd"))->setData(103);
  }
};

TEST_F(UiSettings, CopiedMenusKeepTextImagesStatesAndSeparators) {
  SourceMenu source;
  QMenu target;
  desk::AppendAllItems(source.file, target, true);
  const auto copies = target.actions();
  ASSERT_EQ(copies.size(), 5);
  EXPECT_EQ(copies[0]->text(), "&New");
  EXPECT_EQ(copies[0]->data().toInt(), 100);
  EXPECT_EQ(copies[1]->icon().pixmap(8, 8).toImage(), source.open->icon().pixmap(8, 8).toImage());
  EXPECT_FALSE(copies[1]->isEnabled());
  EXPECT_EQ(copies[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_TRUE(copies[2]->isSeparator());
  EXPECT_TRUE(copies[3]->isCheckable());
  EXPECT_TRUE(copies[3]->isChecked());
  QMenu* recent = copies[4]->menu();
  ASSERT_NE(recent, nullptr);
  EXPECT_NE(recent, source.recent);
  EXPECT_EQ(recent->title(), "&Recent");
  EXPECT_FALSE(copies[4]->icon().isNull());
  ASSERT_EQ(recent->actions().size(), 1);
  EXPECT_EQ(recent->actions()[0]->data().toInt(), 103);
  for (QAction* copy : copies) EXPECT_NE(copy, source.grid);

  QMenu flat;
  desk::AppendAllItems(source.file, flat, false);
  EXPECT_EQ(flat.actions().size(), 4);
}

TEST_F(UiSettings, ACopyRunsItsOriginalsCommandWhileTheOriginalLives) {
  QMenu target;
  {
    SourceMenu source;
    desk::AppendAllItems(source.file, target, true);
    QSignalSpy ran(source.grid, &QAction::triggered);
    target.actions()[3]->trigger();
    EXPECT_EQ(ran.count(), 1);
    EXPECT_FALSE(source.grid->isChecked());
  }
  // The originals are gone: the copies stay and do nothing more.
  ASSERT_EQ(target.actions().size(), 5);
  target.actions()[3]->trigger();
  EXPECT_EQ(target.actions()[0]->text(), "&New");
}

TEST_F(UiSettings, AContextMenuTakesTheFirstSubmenuOfAResource) {
  QMenuBar bar;
  auto* edit = bar.addMenu(QStringLiteral("&Edit"));
  edit->addAction(QStringLiteral("Cu&t"));
  edit->addAction(QStringLiteral("&Copy"));
  bar.addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("&Zoom"));
  QMenu context;
  context.addAction(QStringLiteral("Existing"));
  desk::AddMenuToContextMenu(context, &bar);
  QStringList texts;
  for (QAction* item : context.actions()) texts << item->text();
  EXPECT_EQ(texts, (QStringList{"Existing", "Cu&t", "&Copy"}));

  // A resource whose first item is a plain command, an empty one, or none: nothing added.
  QMenu plain;
  plain.addAction(QStringLiteral("Plain"));
  plain.addMenu(QStringLiteral("Later"))->addAction(QStringLiteral("Hidden"));
  QMenu empty;
  QMenu untouched;
  desk::AddMenuToContextMenu(untouched, &plain);
  desk::AddMenuToContextMenu(untouched, &empty);
  desk::AddMenuToContextMenu(untouched, nullptr);
  EXPECT_TRUE(untouched.actions().isEmpty());
}

QImage device_at(int dpi) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  return image;
}

TEST_F(UiSettings, TheDialogFontIsTheApplicationFontAtTheAskedSize) {
  struct Case {
    int tenths;
    int dpi;
    int pixels;
  };
  for (const Case& c : {Case{90, 96, 12}, Case{80, 96, 11}, Case{100, 120, 17}, Case{90, 144, 18},
                        Case{75, 96, 10}, Case{-90, 96, 12}}) {
    SCOPED_TRACE(::testing::Message() << c.tenths << " tenths at " << c.dpi << " dpi");
    const QImage device = device_at(c.dpi);
    ASSERT_EQ(device.logicalDpiY(), c.dpi);
    EXPECT_EQ(desk::GetSystemLogfont(&device, c.tenths).pixelSize(), c.pixels);
  }
  EXPECT_EQ(desk::GetSystemLogfont(nullptr, 90).pixelSize(), 12);

  QFont bold_italic = QApplication::font();
  const QFont saved = bold_italic;
  bold_italic.setBold(true);
  bold_italic.setItalic(true);
  bold_italic.setUnderline(true);
  QApplication::setFont(bold_italic);
  const QFont font = desk::GetSystemLogfont(nullptr, 90);
  QApplication::setFont(saved);
  EXPECT_EQ(font.family(), bold_italic.family());
  EXPECT_EQ(font.weight(), QFont::Normal);
  EXPECT_FALSE(font.italic());
  EXPECT_FALSE(font.underline());
  EXPECT_FALSE(font.strikeOut());
}

}  // namespace
