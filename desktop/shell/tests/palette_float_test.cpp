// Floating palettes without windows: first places, the part that stays on the work area, the
// docking rule, and the state the settings keep.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "desktop/palette_float.h"

namespace {

using desk::PaletteFloatModel;

const QRect kWorkArea(100, 40, 1280, 960);  // right edge 1380, bottom 1000

TEST(PaletteFloat, EachSlotFloatsFurtherRightAndLower) {
  EXPECT_EQ(desk::palette_float_origin(0, kWorkArea), QPoint(1080, 168));
  EXPECT_EQ(desk::palette_float_origin(3, kWorkArea), QPoint(1116, 216));
  EXPECT_EQ(desk::palette_float_origin(9, QRect(0, 0, 1024, 768)), QPoint(832, 272));
}

TEST(PaletteFloat, TheFirstFloatPutsTheWholePaletteOnTheWorkArea) {
  const struct {
    int slot;
    QSize size;
    QPoint place;
  } cases[] = {
      {0, {120, 80}, {1080, 168}},   // small: at its slot's origin
      {0, {420, 300}, {960, 168}},   // wider than the room right of the origin
      {8, {260, 900}, {1120, 100}},  // taller than the room below it
      {2, {2000, 2000}, {100, 40}},  // larger than the area: its top-left corner on it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(desk::palette_first_place(c.slot, c.size, kWorkArea), c.place) << c.slot << " " << c.size.width();
    PaletteFloatModel model({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                             QStringLiteral("I")});
    EXPECT_EQ(model.float_palette(c.slot, c.size, kWorkArea), c.place) << c.slot;
  }
}

TEST(PaletteFloat, TenPixelsStayOnTheWorkArea) {
  const QSize size(120, 80);
  const struct {
    QPoint wanted, kept;
  } cases[] = {
      {{500, 300}, {500, 300}},     // inside: unchanged
      {{1375, 300}, {1370, 300}},   // past the right edge
      {{-400, 300}, {-10, 300}},    // left: its right edge 10 pixels in
      {{500, 995}, {500, 990}},     // past the bottom
      {{500, -500}, {500, -30}},    // above: its bottom edge 10 pixels in
      {{5000, -5000}, {1370, -30}}, // both axes at once
  };
  for (const auto& c : cases) EXPECT_EQ(desk::keep_palette_visible(c.wanted, size, kWorkArea), c.kept) << c.wanted.x();
}

TEST(PaletteFloat, OnlySmallPalettesOfNarrowButtonsDock) {
  EXPECT_TRUE(desk::palette_can_dock(16, 24));
  EXPECT_FALSE(desk::palette_can_dock(17, 10));
  EXPECT_FALSE(desk::palette_can_dock(8, 25));
}

TEST(PaletteFloat, AFloatedPaletteComesBackWhereTheUserLeftIt) {
  PaletteFloatModel model({QStringLiteral("A"), QStringLiteral("B")});
  const QSize size(100, 60);
  EXPECT_EQ(model.float_palette(1, size, kWorkArea), desk::palette_float_origin(1, kWorkArea));
  EXPECT_EQ(model.moved(1, QPoint(2000, 500), size, kWorkArea), QPoint(1370, 500));
  EXPECT_FALSE(model.toggle(1, size, kWorkArea));  // docked
  EXPECT_FALSE(model.entry(1).floating);
  EXPECT_TRUE(model.toggle(1, size, kWorkArea));
  EXPECT_EQ(model.entry(1).position, QPoint(1370, 500));
  EXPECT_FALSE(model.entry(0).floating);
}

TEST(PaletteFloat, APaletteThatMayNotDockKeepsFloating) {
  PaletteFloatModel model({QStringLiteral("Wide")});
  model.set_dockable(0, false);
  EXPECT_TRUE(model.entry(0).floating);
  EXPECT_FALSE(model.dock(0));
  EXPECT_TRUE(model.toggle(0, QSize(50, 50), kWorkArea));
  EXPECT_TRUE(model.entry(0).floating);
}

class PaletteFloatSettings : public testing::Test {
 protected:
  QSettings settings() { return QSettings(dir.filePath(QStringLiteral("palettes.ini")), QSettings::IniFormat); }
  QTemporaryDir dir;
};

TEST_F(PaletteFloatSettings, StateAndPlacesSurviveARestart) {
  {
    PaletteFloatModel model({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    model.float_palette(0, QSize(80, 80), kWorkArea);
    model.moved(0, QPoint(640, 420), QSize(80, 80), kWorkArea);
    model.set_shown(0, true);
    model.set_shown(2, true);  // docked and shown
    QSettings s = settings();
    model.save(s);
  }
  PaletteFloatModel model({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  QSettings s = settings();
  model.restore(s, kWorkArea);
  EXPECT_TRUE(model.entry(0).floating);
  EXPECT_TRUE(model.entry(0).shown);
  EXPECT_TRUE(model.entry(0).placed);
  EXPECT_EQ(model.entry(0).position, QPoint(640, 420));
  EXPECT_FALSE(model.entry(1).floating);
  EXPECT_FALSE(model.entry(1).shown);
  EXPECT_FALSE(model.entry(1).placed);
  EXPECT_FALSE(model.entry(2).floating);
  EXPECT_TRUE(model.entry(2).shown);
}

TEST_F(PaletteFloatSettings, PlacesOffTheScreenOrOfTheWrongKindAreNotTakenAsTheyStand) {
  {
    QSettings s = settings();
    s.setValue(QStringLiteral("Palettes/A/Floating"), true);
    s.setValue(QStringLiteral("Palettes/A/Position"), QPoint(9000, -9000));
    s.setValue(QStringLiteral("Palettes/B/Floating"), true);
    s.setValue(QStringLiteral("Palettes/B/Position"), QStringLiteral("12,34"));
  }
  PaletteFloatModel model({QStringLiteral("A"), QStringLiteral("B")});
  model.set_dockable(1, false);
  QSettings s = settings();
  model.restore(s, kWorkArea);
  EXPECT_EQ(model.entry(0).position, QPoint(1370, 40));
  EXPECT_FALSE(model.entry(1).placed);
  EXPECT_TRUE(model.entry(1).floating);
  // A palette with no place yet floats at its slot's origin.
  EXPECT_EQ(model.float_palette(1, QSize(50, 50), kWorkArea), desk::palette_float_origin(1, kWorkArea));
}

}  // namespace
