// Worksheets of the oldest generation hold the constant and the inspector, whose places the
// input and output tables took: opened, they host today's tables with the state they were saved
// with, and stay so when saved and opened again. Saved in the oldest generation again, today's
// tables are written as the classes of that time.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cursor_fixture.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/persist_stream.h"
#include "platform/guid.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

struct GenerationCase {
  const char* what;
  const char* old_class;  // as the old worksheet names it
  const char* old_class_text;
  const char* current_class;
  const char* current_progid;
  std::vector<std::pair<const char*, const char*>> saved;  // the old control's state
  std::vector<std::pair<const char*, const char*>> kept;   // what today's control answers
  const char* value;                                       // today's control's "Value"
};

const GenerationCase kGenerationCases[] = {
    {"a constant by ProgID",
     "Loomwork.Constant.OCX",
     "{1E011318-07E0-11D0-97E0-00A024CF05D1}",
     "{39CACD21-3061-11D2-BF66-00104B38A2A3}",
     "Loomwork.ConstantCtrl2.OCX",
     {{"Value", "1\t2.5\n-3\t4"}, {"Continuous", "1"}, {"Width", "3"}, {"Height", "4"}, {"ShowIndexLabels", "1"}},
     {{"Continuous", "1"}, {"Width", "3"}, {"Height", "4"}, {"ShowIndexLabels", "1"}},
     "1\t2.5\n-3\t4"},
    {"a constant by class text, with a text cell",
     "{1E011318-07E0-11D0-97E0-00A024CF05D1}",
     "{1E011318-07E0-11D0-97E0-00A024CF05D1}",
     "{39CACD21-3061-11D2-BF66-00104B38A2A3}",
     "Loomwork.ConstantCtrl2.OCX",
     {{"Value", "1\tabc\n0\t1.5"}, {"Width", "2"}, {"Height", "2"}},
     {{"Continuous", "0"}, {"Width", "2"}, {"Height", "2"}},
     "1\t\"abc\"\n0\t1.5"},
    {"an inspector",
     "Loomwork.Inspector.OCX",
     "{1E011316-07E0-11D0-97E0-00A024CF05D1}",
     "{8D9FAF61-2E42-11D2-BF64-00104B38A2A3}",
     "Loomwork.Inspector2.OCX",
     {{"Width", "5"}, {"Height", "6"}, {"Accumulate", "1"}, {"AccumulateRows", "3"}},
     {{"Width", "5"}, {"Height", "6"}, {"Accumulate", "1"}, {"AccumulateRows", "3"}},
     "0"},
};

std::string property_of(const CLWItem& item, const char* name) {
  std::string text;
  IUnknown* control = item.control();
  if (control == nullptr) return "<no control>";
  ILWProperties* props = nullptr;
  if (FAILED(control->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props)))) return "<none>";
  if (props->GetProperty(name, &text) != S_OK) text = "<unknown>";
  props->Release();
  return text;
}

std::string class_of(const CLWItem& item) {
  IUnknown* control = item.control();
  IPersistStream* object = nullptr;
  if (control == nullptr ||
      FAILED(control->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&object))))
    return "<no control>";
  CLSID clsid{};
  const HRESULT hr = object->GetClassID(&clsid);
  object->Release();
  return SUCCEEDED(hr) ? ts::format_guid(clsid) : "<no class>";
}

class ClassGenerations : public ::testing::Test {
 protected:
  // `out := control` in an equation whose GUI node hosts `control`.
  void insert_component(CLWItem* control) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree("(LOOMWORK out (BIND GUIPLACE in))"));
    tree* gui = named(eq->expression(), "GUIPLACE");
    gui->ConvertToGUINode();
    auto* item = new CLWEqItem(eq, gui, &framework, 1);
    item->create_component(control->class_name().c_str(), control);
    item->add_ref();
    SetEqItem(gui, item);
    eq->setBox(shpBox(20, 40, 120, 90, 20, 60));
    doc->insert_region(eq, 1, false, false);
  }
  // The bytes of the worksheet saved in `generation`, which is then opened from them.
  std::string save_and_open(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    std::string bytes(file->Length(), '\0');
    if (!bytes.empty()) bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "saved"));
    file->Rewind();
    doc = std::make_unique<docDocument>(false, &framework);
    doc->read(*file, nullptr);
    return bytes;
  }
  const CLWItem* only_component() const {
    const std::vector<eqRegion*> read = sheet_testing::equations(*doc);
    if (read.size() != 1 || read[0]->expression() == nullptr) return nullptr;
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(read[0]->expression())));
    return item != nullptr ? item->component_item() : nullptr;
  }
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(ClassGenerations, OldTablesReopenAsTodaysTablesWithTheirState) {
  for (const GenerationCase& c : kGenerationCases) {
    SCOPED_TRACE(c.what);
    doc = std::make_unique<docDocument>(false, &framework);
    CLWItem* old = CLWItem::host_control(c.old_class);
    ASSERT_NE(old, nullptr) << "the old class is not registered";
    for (const auto& [name, value] : c.saved) ASSERT_TRUE(old->set_property(name, value)) << name;
    old->set_size({150, 90});
    insert_component(old);
    // The worksheet of the old generation, then that worksheet saved today and opened again,
    // then saved in the old generation with today's table and opened again.
    const uint16_t generations[] = {30600, 31100, 30600, 30600, 31100};
    for (size_t i = 0; i < std::size(generations); ++i) {
      const uint16_t generation = generations[i];
      SCOPED_TRACE(testing::Message() << "save " << i << " in " << generation);
      const std::string saved = save_and_open(generation);
      const bool holds_old = saved.find(i == 0 ? c.old_class : c.old_class_text) != std::string::npos;
      const bool holds_current = saved.find(c.current_class) != std::string::npos ||
                                 saved.find(c.current_progid) != std::string::npos;
      // (The newest generation's body need not hold the class as plain text.)
      EXPECT_EQ(holds_old, generation == 30600) << "the stored class";
      if (generation == 30600) EXPECT_FALSE(holds_current) << "the stored class";
      const CLWItem* item = only_component();
      ASSERT_NE(item, nullptr) << "the component was lost";
      EXPECT_EQ(class_of(*item), c.current_class);
      EXPECT_EQ(item->class_name(), c.current_class);
      EXPECT_EQ(property_of(*item, "Value"), c.value);
      for (const auto& [name, value] : c.kept) EXPECT_EQ(property_of(*item, name), value) << name;
      EXPECT_EQ(item->size(), shpPoint(150, 90));
      tree* top = sheet_testing::equations(*doc)[0]->expression();
      EXPECT_EQ(print_tree(component_outputs(top)), "out") << "the output's name is kept";
    }
  }
}

// Today's tables and classes outside the generation table keep their class (today's tables
// travel through the old class in the oldest generation and come back named by their class).
TEST_F(ClassGenerations, OtherClassesKeepTheirClass) {
  for (const char* name : {"Loomwork.ConstantCtrl2.OCX", "Loomwork.Inspector2.OCX", "TsTest.ScaleControl.1"}) {
    SCOPED_TRACE(name);
    doc = std::make_unique<docDocument>(false, &framework);
    CLWItem* item = CLWItem::host_control(name);
    ASSERT_NE(item, nullptr);
    const std::string before = class_of(*item);
    insert_component(item);
    save_and_open(30600);
    const CLWItem* read = only_component();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(class_of(*read), before);
    if (std::string(name).rfind("Loomwork.", 0) == 0)
      EXPECT_EQ(read->class_name(), before);
    else
      EXPECT_EQ(read->class_name(), name);
  }
}

}  // namespace
