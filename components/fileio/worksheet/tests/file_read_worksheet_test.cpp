// A file read component in a worksheet: it pulls its file into a matrix that the worksheet
// calculates with, follows the file when it changes, and shows the file's message at the
// component when the file is missing or damaged.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "file_test_support.h"
#include "fileio/file_components.h"
#include "lwfc/control_interfaces.h"
#include "locators/locator.h"
#include "platform/unknown.h"
#include "platform/windows_path.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

class FileReadWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }
  eqRegion* math(int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  // A file read component of comma-separated text reading `file`; null when it cannot be made.
  static CLWItem* csv_reader(const std::string& file) {
    CLWItem* control = CLWItem::host_control(fileio::kFileIOReadClass.prog_id);
    if (control != nullptr && control->set_property("FilterType", "21") && control->set_property("FileName", file.c_str()))
      return control;
    ADD_FAILURE() << "no file read component reading " << file;
    return nullptr;
  }
  // data := the file read component (no inputs).
  eqRegion* file_read(int y, CLWItem* control) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK data (BIND GUIPLACE _))"));
    eq->expression()->count |= component_flags::NO_INPUTS;
    tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(control->class_name().c_str(), control);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(0, y, 140, y + 50, 0, y + 20));
    doc->insert_region(eq, 1, true, false);
    return eq;
  }
  static std::string shown(eqRegion* eq) {
    const tree* top = eq->topNode();
    if (top == nullptr || top->right == nullptr || top->right->NTYPE() != nw::OVALUE) return "(none)";
    const tree* display = top->right->left;
    if (display == nullptr || display->NTYPE() != nw::ODISP) return "(none)";
    return print_tree(display->left);
  }
  static std::string error_text(eqRegion* eq) {
    const void* owner = nullptr;
    const char* text = nullptr;
    int x = 0, y = 0;
    return eq->erron() && eq->getErrorInfo(owner, text, x, y) && text != nullptr ? text : "";
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  // New filters take their decimal comma from the locale: numbers here have decimal points.
  ts::testing::ScopedEnv numbers{"LC_ALL", "C"};
  fileio_test::TempFolder dir;
  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(FileReadWorksheet, PullsTheFileAndFollowsIt) {
  dir.write("data.csv", "1,2\n3,4\n");
  CLWItem* control = csv_reader(dir.file("data.csv"));
  ASSERT_NE(control, nullptr);
  eqRegion* comp = file_read(40, control);
  eqRegion* other = math(200, "(COMPUTE (PLUS 2 3) _)");
  eqRegion* sum = math(120, "(COMPUTE (PLUS (SUBSCRIPT data (SEQUENCE 0 1)) (SUBSCRIPT data (SEQUENCE 1 0))) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(sum), "5");

  // A changed file shows when the component is calculated again.
  dir.write("data.csv", "10,20\n30,40\n");
  comp->Update();
  doc->Recalculate();
  EXPECT_EQ(shown(sum), "50");

  // A damaged or missing file: its message shows at the component, and what depends on the
  // file keeps its last good numbers.
  const struct {
    bool remove;
    const char* says;
  } failures[] = {{false, "is damaged"}, {true, "data.csv"}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.remove ? "missing" : "damaged");
    if (failure.remove) std::filesystem::remove(dir.file("data.csv"));
    else dir.write("data.csv", std::string("1,2\n\0\0", 6));
    comp->Update();
    doc->Recalculate();
    EXPECT_NE(error_text(comp).find(failure.says), std::string::npos) << error_text(comp);
    EXPECT_EQ(shown(sum), "50");
    EXPECT_EQ(shown(other), "5");
  }
  // Calculating again without a change keeps the message as long as the file stays missing.
  doc->Recalculate();
  EXPECT_NE(error_text(comp), "");
  EXPECT_EQ(shown(sum), "50");

  dir.write("data.csv", "7,8\n9,10\n");
  comp->Update();
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(sum), "17");
  EXPECT_EQ(shown(other), "5");
}

TEST_F(FileReadWorksheet, CalculateWorksheetReadsTheFileAgain) {
  dir.write("data.csv", "1,2,3\n4,5,6\n7,8,9\n");
  CLWItem* control = csv_reader(dir.file("data.csv"));
  ASSERT_NE(control, nullptr);
  file_read(40, control);
  eqRegion* corner = math(120, "(COMPUTE (SUBSCRIPT data (SEQUENCE 1 1)) _)");
  doc->Recalculate();
  EXPECT_EQ(shown(corner), "5");
  // The file changes; the worksheet changes nothing, and Calculate Worksheet reads it anew.
  dir.write("data.csv", "1,2\n3,40\n");
  doc->tsProcess();
  EXPECT_EQ(shown(corner), "40");
}

TEST_F(FileReadWorksheet, AMissingFileIsNamedAtTheComponent) {
  CLWItem* control = csv_reader(dir.file("nowhere.csv"));
  ASSERT_NE(control, nullptr);
  eqRegion* comp = file_read(40, control);
  doc->tsProcess();
  EXPECT_NE(error_text(comp).find("nowhere.csv"), std::string::npos) << error_text(comp);
}

TEST_F(FileReadWorksheet, AFileNeverReadShowsItsMessageAtTheComponent) {
  dir.write("data.csv", std::string("1,2\n\0\0", 6));
  CLWItem* control = csv_reader(dir.file("data.csv"));
  ASSERT_NE(control, nullptr);
  eqRegion* comp = file_read(40, control);
  eqRegion* other = math(200, "(COMPUTE (PLUS 2 3) _)");
  eqRegion* sum = math(120, "(COMPUTE (PLUS (SUBSCRIPT data (SEQUENCE 0 1)) (SUBSCRIPT data (SEQUENCE 1 0))) _)");
  doc->Recalculate();
  EXPECT_NE(error_text(comp).find("is damaged"), std::string::npos) << error_text(comp);
  EXPECT_NE(error_text(comp).find("data.csv"), std::string::npos) << error_text(comp);
  // What does not depend on the file keeps calculating; what does waits for a good file.
  EXPECT_EQ(shown(other), "5");
  EXPECT_EQ(shown(sum), "(none)");

  dir.write("data.csv", "7,8\n9,10\n");
  comp->Update();
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(sum), "17");
}

// A data file beside the worksheet is kept by its name there: the worksheet and its file moved
// to another folder together read the file in the new folder.
TEST_F(FileReadWorksheet, AFileBesideTheWorksheetMovesWithIt) {
  fileio_test::TempFolder moved;
  dir.write("data.csv", "1,2\n3,4\n");
  moved.write("data.csv", "10,20\n30,40\n");
  CLWItem* control = csv_reader(dir.file("data.csv"));
  ASSERT_NE(control, nullptr);
  file_read(40, control);
  math(120, "(COMPUTE (PLUS (SUBSCRIPT data (SEQUENCE 0 1)) (SUBSCRIPT data (SEQUENCE 1 0))) _)");
  doc->Recalculate();
  ASSERT_EQ(shown(sheet_testing::equations(*doc)[1]), "5");

  const auto saved_in = [](const fileio_test::TempFolder& folder) {
    return Locator(ts::posix_to_windows_path(folder.file("sheet.tsk")));
  };
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  const Locator original = saved_in(dir);
  doc->write(*file, &original, kWriterGenerations[std::size(kWriterGenerations) - 1]);
  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  const Locator copy = saved_in(moved);
  doc->read(*file, &copy);
  doc->Recalculate();
  const auto eqs = sheet_testing::equations(*doc);
  ASSERT_EQ(eqs.size(), 2u);
  EXPECT_EQ(error_text(eqs[0]), "");
  EXPECT_EQ(shown(eqs[1]), "50");
}

// Outside a worksheet file (a copy of the region, an undo step) the component's state keeps its
// file's whole name: a control made from it in a worksheet of another folder, or of none, reads
// the same file.
TEST_F(FileReadWorksheet, CopiesOfTheStateKeepTheWholeName) {
  dir.write("data.csv", "1,2\n3,4\n");
  CLWItem* control = csv_reader(dir.file("data.csv"));
  ASSERT_NE(control, nullptr);
  file_read(40, control);
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  const Locator where(ts::posix_to_windows_path(dir.file("sheet.tsk")));
  doc->write(*file, &where, kWriterGenerations[std::size(kWriterGenerations) - 1]);

  const std::vector<uint8_t> state = control->state_bytes();
  CLWItem* copy = CLWItem::host_control(fileio::kFileIOReadClass.prog_id);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->restore_state(state));
  for (CLWItem* item : {copy, control}) {
    ts::ComPtr<ILWProperties> properties;
    ASSERT_EQ(item->control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(properties.ReleaseAndGetAddressOf())), S_OK);
    std::string name;
    ASSERT_EQ(properties->GetProperty("FileName", &name), S_OK);
    EXPECT_EQ(name, dir.file("data.csv"));
  }
  delete copy;
}

}  // namespace
