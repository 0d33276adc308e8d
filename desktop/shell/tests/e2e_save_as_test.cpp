// Save As in every worksheet generation the Save As box offers, then reopened through File
// Open: the same answers, and the file is of the generation chosen.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "e2e_support.h"
#include "sheetcore/save_as_box.h"
#include "sheetcore/document.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "lwfc/control_interfaces.h"
#include "platform/unknown.h"
#include "desktop/tessary_view.h"

namespace e2e {
namespace {

std::string file_start(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The binary worksheet generations of the Save As box's file types, newest first.
std::vector<unsigned> worksheet_save_types() {
  std::vector<unsigned> types;
  for (int index = 1; index <= 10; ++index) {
    const unsigned type = save_type_of_filter_index(index, false);
    if (type <= SAVE_30600) types.push_back(type);
  }
  return types;
}

// Generation 30600 keeps no CTOL, no unit reduction and no solver settings of solve blocks.
bool holds(const std::string& example, unsigned type) {
  return type != SAVE_30600 || (example != "worksheet" && example != "solve");
}

class SaveAsGenerations : public ProgramTest {
 protected:
  // Save As through its command, the box answering `path` and the file type of `type`; the
  // older-generation warning is answered OK.
  bool save_as(const std::string& path, unsigned type) {
    host().set_save_as_answerer([&](const SaveAsRequest&, SaveAsChoice& choice) {
      choice.path = path;
      choice.filter_index = save_as_filter_index(type, false);
      return true;
    });
    host().set_message_answerer([](const MessageBoxRequest& box) {
      return box.kind == MessageBoxKind::ok_cancel ? MessageAnswer::ok : headless_answer(box.kind);
    });
    return frame().run_command("ID_FILE_SAVE_AS");
  }
};

TEST_F(SaveAsGenerations, EachGenerationReopensWithTheSameAnswers) {
  const std::vector<unsigned> types = worksheet_save_types();
  // 31100, 31005, 31000, 30900, 30800, 30600.
  ASSERT_EQ(types.size(), 6u);
  start();
  for (const char* name : {"intro", "functions", "worksheet", "solve"}) {
    const ExampleSheet& example = example_sheet(name);
    for (unsigned type : types) {
      if (!holds(name, type)) continue;
      const int generation = format_version_of_save_type(type);
      SCOPED_TRACE(std::string(name) + " in " + std::to_string(generation));
      CTessaryDoc* doc = open(example.path);
      ASSERT_NE(doc, nullptr);
      ASSERT_EQ(wait_for_lines(*doc, example.lines), example.lines);
      const std::string target = scratch_folder() + "/" + name + "-" + std::to_string(generation) + ".tsd";
      host().clear_messages();
      EXPECT_TRUE(save_as(target, type));
      for (const MessageBoxRequest& box : host().messages())
        EXPECT_EQ(box.kind, MessageBoxKind::ok_cancel) << "a box besides the older-generation warning: " << box.text;
      // The document is the new file now, saved.
      EXPECT_EQ(doc->GetPathName(), target);
      EXPECT_FALSE(doc->IsModified());
      EXPECT_EQ(file_start(target, 11), ".TSRY " + std::to_string(generation));
      // Closed and opened again, the same answers; the headless program agrees.
      EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !docs().holds(doc); }, 5000));
      CTessaryDoc* again = open(target);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(again->GetPathName(), target);
      EXPECT_EQ(wait_for_lines(*again, example.lines), example.lines);
      EXPECT_EQ(tsrysheet_lines(target), example.lines);
      EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return !docs().holds(again); }, 5000));
    }
  }
}

// A Save As that the box cancels writes nothing and leaves the document as it was.
TEST_F(SaveAsGenerations, CancelledBoxWritesNothing) {
  start();
  const ExampleSheet& example = example_sheet("intro");
  CTessaryDoc* doc = open(example.path);
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(true);
  host().set_save_as_answerer([](const SaveAsRequest&, SaveAsChoice&) { return false; });
  frame().run_command("ID_FILE_SAVE_AS");
  EXPECT_EQ(doc->GetPathName(), example.path);
  EXPECT_TRUE(doc->IsModified());
  EXPECT_TRUE(box_texts().empty());
}

// Save As in a generation that cannot hold a logical operator: the equation is saved as a
// picture of itself and the box names it; a generation that holds it (the text generation writes
// it in its own form) keeps the equation.
TEST_F(SaveAsGenerations, WhatTheGenerationCannotHoldIsSavedAsANamedPicture) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  // a := 1 and b := a and a, as typed.
  const auto define = [&](int y, const char* name, tree* value) {
    tree* definition = buynode(nw::DEFINE);
    definition->hangLeft(buyname(name));
    definition->hangRight(value);
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(definition);
    eq->setBox(shpBox(20, y, 120, y + 12, 20, y));
    doc->core()->insert_region(eq, 1, false, false);
    return eq;
  };
  define(20, "a", buyname("1"));
  tree* both = buynode(nw::AND);
  both->hangLeft(buyname("a"));
  both->hangRight(buyname("a"));
  eqRegion* logic = define(60, "b", both);
  const struct {
    unsigned type;
    bool pictured;
  } rows[] = {{SAVE_30800, true}, {SAVE_30600, true}, {SAVE_LEGACY_TEXT, false}, {SAVE_30900, false},
              {SAVE_31005, false}};
  for (const auto& row : rows) {
    const int generation = format_version_of_save_type(row.type);
    SCOPED_TRACE(generation);
    const std::string target = scratch_folder() + "/logic-" + std::to_string(generation) + ".tsd";
    host().clear_messages();
    EXPECT_TRUE(save_as(target, row.type));
    std::vector<std::string> named;
    for (const MessageBoxRequest& box : host().messages())
      if (box.kind != MessageBoxKind::ok_cancel) named.push_back(box.text);
    if (row.pictured) {
      ASSERT_EQ(named.size(), 1u);
      const shpBox at = logic->getBox();
      const std::string place = "math region at " + std::to_string(at.left()) + ", " + std::to_string(at.top());
      EXPECT_NE(named[0].find(place), std::string::npos) << named[0];
    } else {
      EXPECT_TRUE(named.empty()) << named.front();
    }
    // The worksheet window now names the saved file: a copy of the file opens apart.
    const std::string copy = target + ".opened.tsd";
    std::filesystem::copy_file(target, copy, std::filesystem::copy_options::overwrite_existing);
    CTessaryDoc* again = open(copy);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, doc);
    docRegion* first = again->core()->first_region();
    ASSERT_NE(first, nullptr);
    docRegion* second = docDocument::next_region(first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->castToEq(), nullptr) << "the definition of a stays an equation";
    EXPECT_EQ(second->castToEq() == nullptr, row.pictured);
    EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !docs().holds(again); }, 5000));
  }
}

// The input table as the 30600 generation knew it: Save As in that generation stores the class
// of its time with the table's layout; opened again, it is today's table with the same layout.
TEST_F(SaveAsGenerations, AnInputTableTravelsThroughTheOldClassOfItsGeneration) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  CTessaryView* view = view_of(doc);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  ASSERT_TRUE(frame().run_command("ID_INSERT_TABLE"));
  QTest::keyClicks(view, QStringLiteral("t"));
  const auto table_of = [](CTessaryDoc& d) -> CLWItem* {
    docRegion* r = d.core()->first_region();
    eqRegion* eq = r != nullptr ? r->castToEq() : nullptr;
    auto* hosting = eq != nullptr ? dynamic_cast<CLWEqItem*>(eq->component_control_item()) : nullptr;
    return hosting != nullptr ? hosting->component_item() : nullptr;
  };
  CLWItem* table = table_of(*doc);
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->hosts_control()) << "the input table's module is not registered";
  ASSERT_TRUE(table->set_property("Width", "3"));
  ASSERT_TRUE(table->set_property("Height", "4"));
  const auto property_of = [](CLWItem& item, const char* name) {
    ts::ComPtr<ILWProperties> props;
    std::string value;
    if (item.control() == nullptr ||
        FAILED(item.control()->QueryInterface(ILWProperties::iid,
                                              reinterpret_cast<void**>(props.ReleaseAndGetAddressOf()))) ||
        props->GetProperty(name, &value) != S_OK)
      return std::string("<none>");
    return value;
  };
  ASSERT_EQ(property_of(*table, "Width"), "3");
  const std::string target = scratch_folder() + "/table-30600.tsd";
  ASSERT_TRUE(save_as(target, SAVE_30600));
  const std::string bytes = file_start(target, 1 << 20);
  EXPECT_NE(bytes.find("{1E011318-07E0-11D0-97E0-00A024CF05D1}"), std::string::npos) << "the class of 30600";
  EXPECT_EQ(bytes.find("{39CACD21-3061-11D2-BF66-00104B38A2A3}"), std::string::npos) << "no class of today";
  EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !docs().holds(doc); }, 5000));
  CTessaryDoc* again = open(target);
  ASSERT_NE(again, nullptr);
  CLWItem* reopened = table_of(*again);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->class_name(), "{39CACD21-3061-11D2-BF66-00104B38A2A3}");
  EXPECT_EQ(property_of(*reopened, "Width"), "3");
  EXPECT_EQ(property_of(*reopened, "Height"), "4");
}

}  // namespace
}  // namespace e2e
