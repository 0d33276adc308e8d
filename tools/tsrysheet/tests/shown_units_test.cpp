// The units of the program's result lines are those the worksheet shows: the unit typed in an
// evaluation's unit placeholder, and the names of the worksheet's system of units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/core_units.h"
#include "locators/locator.h"
#include "platform/windows_path.h"
#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/wrapped_files.h"
#include "tsrysheet/script_sheet.h"
#include "values/engine_server.h"

namespace tsrysheet::testing {
namespace {

namespace fs = std::filesystem;

class ShownUnits : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    dir = fs::path(::testing::TempDir()) / ("tsrysheet_units_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    SheetTest::TearDown();
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path dir;
};

// A unit typed into the placeholder follows the number the engine gives in it, as the
// worksheet draws it: a bare number would read as a value in base units.
TEST_F(ShownUnits, AUnitTypedInThePlaceholderFollowsTheNumber) {
  const std::string script = write("typed.tsk",
                                   "x:6*m\n"
                                   "x={Tab}cm\n"
                                   "v:42*km/(2*hr)\n"
                                   "v={Tab}km/hr\n"
                                   "p:3*Pa\n"
                                   "p={Tab}kg/(m*s^2)\n"
                                   "x^2={Tab}cm\n");
  const ProgramRun run = run_program(TSRYSHEET_PROGRAM, {script, "--from-script", "--wire"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines expected = {{2, "600 cm"}, {4, "21 km/hr"}, {6, "3 kg/(m*s^2)"}, {7, "3600 m cm"}};
  EXPECT_EQ(parse_lines(run.out), expected) << run.out;
}

// A worksheet in U.S. customary units: the engine's numbers are in feet, and so are the units
// printed beside them.
TEST_F(ShownUnits, UnitsAreNamedInTheWorksheetsSystem) {
  build_sheet(*doc, tsrycalc::read_script(doc->allocator(), "(-DEFINE L (-mult 2.5 m))\n(-EVAL L)\n(-EVAL (-mult L L))\n"));
  void* made = nullptr;
  ASSERT_EQ(doc->engine()->QueryInterface(IBuiltIn::iid, &made), S_OK);
  static_cast<IBuiltIn*>(made)->put_UnitSystem(USCUST_SYSTEM);
  static_cast<IBuiltIn*>(made)->Release();
  const std::string path = (dir / "feet.tsd").string();
  {
    const Locator where(ts::posix_to_windows_path(path));
    std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(path.c_str()));
    doc->write(*file, &where, 0);
    file->Commit();
  }
  const ProgramRun run = run_program(TSRYSHEET_PROGRAM, {path, "--wire"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Lines lines = parse_lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  EXPECT_EQ(lines.at(2).substr(0, 6), "8.2020") << run.out;
  EXPECT_EQ(lines.at(2).substr(lines.at(2).size() - 3), " ft") << run.out;
  EXPECT_EQ(lines.at(3).substr(lines.at(3).size() - 5), " ft^2") << run.out;
}

}  // namespace
}  // namespace tsrysheet::testing
