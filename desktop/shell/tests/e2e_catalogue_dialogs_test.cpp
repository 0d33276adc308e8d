// The catalogue and format dialogs from their commands in the program's window: the result
// format sheet re-displays every answer as tsrysheet prints it with that many digits; Insert
// Function and Insert Unit open once and follow the active worksheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/help_pages.h"
#include "gridctrl/grid_ctrl.h"
#include "desktop/insert_function_dialog.h"
#include "desktop/insert_matrix_dialog.h"
#include "desktop/insert_unit_dialog.h"
#include "desktop/main_frame.h"
#include "desktop/modal_runner.h"
#include "desktop/resource_center_command.h"
#include "desktop/result_format_dialog.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetdialogs/function_catalogue.h"

namespace e2e {
namespace {

using CatalogueDialogCommands = ProgramTest;

// The first leaf below the answer display of an equation, or "".
std::string shown_number(const tree* t) {
  if (t == nullptr) return {};
  if (t->NTYPE() == nw::ODISP) {
    const tree* leaf = t->left;
    while (leaf != nullptr && leaf->left != nullptr) leaf = leaf->left;
    return leaf != nullptr ? leaf->text_or_empty() : "";
  }
  const std::string left = shown_number(t->left);
  return left.empty() ? shown_number(t->right) : left;
}

// "k: text" lines without their numbers.
std::vector<std::string> printed_values(const std::string& lines) {
  std::vector<std::string> out;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find(": ") + 2));
  return out;
}

std::vector<std::string> shown_values(CTessaryDoc& doc) {
  std::vector<std::string> out;
  for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) out.push_back(shown_number(eq->expression()));
  return out;
}

TEST_F(CatalogueDialogCommands, ResultFormatShowsEveryAnswerAsTsrysheetPrintsIt) {
  start();
  const std::string sheet = sheet_from_script("fractions", "(-EVAL (-div 1 3))\n(-EVAL (-div 2 7))\n(-EVAL (-div 5 9))\n");
  CTessaryDoc* doc = open(sheet);
  ASSERT_NE(doc, nullptr);
  const std::string lines = tsrysheet_lines(sheet);
  ASSERT_EQ(wait_for_lines(*doc, lines), lines);
  for (int digits : {6, 2}) {
    SCOPED_TRACE(digits);
    desk::ScopedModalAnswerer answer([digits](QDialog& dialog) {
      auto& sheet = dynamic_cast<desk::CResultFormatDialog&>(dialog);
      sheet.precision->setValue(digits);
      sheet.buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(frame().run_command("IDM_NUMERICALRESULTFMT"));
    const ProgramRun printed = run_program(build_program("tsrysheet"), {"--digits", std::to_string(digits), sheet});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(shown_values(*doc), printed_values(printed.out));
    EXPECT_TRUE(doc->IsModified());
  }
  EXPECT_TRUE(box_texts().empty());
}

// The table control an evaluation shows its answer in, or null.
CGridCtrl* answer_table(eqRegion* eq) {
  const tree* top = eq != nullptr ? eq->expression() : nullptr;
  const tree* display = top != nullptr && top->right != nullptr ? top->right->left : nullptr;
  const tree* slot = display != nullptr && display->NTYPE() == nw::ODISP ? display->right : nullptr;
  auto* item = slot != nullptr ? dynamic_cast<CLWEqItem*>(GetEqItem(slot->left)) : nullptr;
  return dynamic_cast<CGridCtrl*>(sheet_testing::hosted_object(item));
}

// A cell as the table draws it: the mantissa, then "·" and the base with the exponent raised.
std::string drawn_cell(const GridCellRecord& record) {
  static const char* const kRaised[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = record.mantissa;
  if (record.exponent.empty()) return text;
  text += "·" + record.base;
  for (char c : record.exponent) text += c == '-' ? "⁻" : kRaised[c - '0'];
  return text;
}

// The number texts of the leaves below an answer shown as a matrix, in the order the tree holds them.
void shown_leaves(const tree* t, std::vector<std::string>& out) {
  if (t == nullptr) return;
  if (t->left == nullptr && t->right == nullptr) {
    if (*t->text_or_empty() != '\0') out.push_back(t->text_or_empty());
    return;
  }
  shown_leaves(t->left, out);
  shown_leaves(t->right, out);
}

// tsrysheet's cells of the answer printed after "K: ": a table's between bars, a matrix's
// between brackets, two blanks apart.
std::vector<std::string> printed_cells(const std::string& out, int region) {
  std::vector<std::string> cells;
  std::istringstream in(out);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    const std::string prefix = std::to_string(region) + ": ";
    if (line.rfind(prefix, 0) == 0) inside = true;
    else if (!line.empty() && line[0] != ' ') inside = false;
    if (!inside) continue;
    const size_t open = line.find_first_of("|[");
    const size_t close = line.find_last_of("|]");
    if (open == std::string::npos || close <= open) continue;
    std::string row = line.substr(open + 1, close - open - 1);
    for (char& c : row) if (c == '|') c = '\t';
    for (size_t at; (at = row.find("  ")) != std::string::npos;) row.replace(at, 2, "\t");
    std::istringstream cols(row);
    for (std::string cell; std::getline(cols, cell, '\t');) {
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      if (!cell.empty()) cells.push_back(cell);
    }
  }
  return cells;
}

// A range's answer shows as a table and a small matrix as a matrix, both in the worksheet's result
// format (three decimals, powers of ten from 10³): tsrysheet prints each as the window shows it.
TEST_F(CatalogueDialogCommands, TsrysheetPrintsTablesAndMatricesAsTheWindowShowsThem) {
  start();
  const std::string sheet = sheet_from_script(
      "table_and_matrix", "(-DEFINE i (-range 0 4))\n(-EVAL (-div (-mult i 100000) 3))\n"
                          "(-EVAL (-mkMatrix 2 2 0.25 (-div 1 3) 2 1.5))\n");
  CTessaryDoc* doc = open(sheet);
  ASSERT_NE(doc, nullptr);
  const std::string lines = tsrysheet_lines(sheet);
  ASSERT_EQ(wait_for_lines(*doc, lines), lines);
  const ProgramRun printed = run_program(build_program("tsrysheet"), {sheet});
  ASSERT_EQ(printed.status, 0) << printed.err;
  std::vector<eqRegion*> equations;
  for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) equations.push_back(eq);
  ASSERT_EQ(equations.size(), 3u);

  ASSERT_TRUE(equations[1]->view_as_table());
  CGridCtrl* table = answer_table(equations[1]);
  ASSERT_NE(table, nullptr) << "the range's answer shows in a table";
  std::vector<std::string> window;
  for (int32_t row = 0; row < 5; ++row) {
    GridCellRecord record;
    std::string text;
    ASSERT_TRUE(table->FormatCell(row, 0, record, text)) << row;
    window.push_back(drawn_cell(record));
  }
  EXPECT_EQ(printed_cells(printed.out, 2), window) << printed.out;
  EXPECT_EQ(window[1], "3.333·10⁴");
  EXPECT_EQ(window[4], "1.333·10⁵");

  ASSERT_FALSE(equations[2]->view_as_table());
  std::vector<std::string> shown;
  shown_leaves(equations[2]->expression()->right, shown);
  std::vector<std::string> cells = printed_cells(printed.out, 3);
  std::sort(shown.begin(), shown.end());
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, shown) << printed.out;
  EXPECT_EQ(cells, (std::vector<std::string>{"0.25", "0.333", "1.5", "2"}));
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(CatalogueDialogCommands, InsertFunctionAndInsertUnitOpenOnceAndInsert) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(frame().run_command("IDM_INSERT_FUNCTION"));
  EXPECT_TRUE(frame().run_command("IDM_INSERT_FUNCTION"));
  const auto functions = frame().findChildren<desk::CInsertFunctionDialog*>();
  ASSERT_EQ(functions.size(), 1);
  EXPECT_TRUE(functions.front()->isVisible());
  EXPECT_TRUE(functions.front()->ok_button->isEnabled());
  functions.front()->insert_button->click();
  EXPECT_NE(doc->core()->current_region(), nullptr) << "the first function went in at the cursor";
  functions.front()->cancel_button->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame().findChildren<desk::CInsertFunctionDialog*>().isEmpty(); }));

  EXPECT_TRUE(frame().run_command("IDM_INSERT_UNIT"));
  const auto units = frame().findChildren<desk::CInsertUnitDialog*>();
  ASSERT_EQ(units.size(), 1);
  EXPECT_GT(units.front()->dimensions->count(), 0);
  units.front()->cancel_button->click();
  EXPECT_TRUE(box_texts().empty());
}

// F1 on a function in an equation opens its page, Help > Help Topics the contents, and Insert
// Function's Help button the selected function's page, all in the resource centre (whose showing
// of pages its own tests cover).
TEST_F(CatalogueDialogCommands, HelpOpensThePageOfTheFunctionAtTheCursorAndTheContents) {
  start();
  OpenedPages pages;
  const std::vector<std::string>& opened = pages.opened;
  const auto help_page_shown = [&](CMainFrame&, const std::string& page) {
    return !opened.empty() && opened.back() == desk::help_page_path(page) ? opened.back() : std::string();
  };
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  // Outside an equation Help opens the contents.
  EXPECT_TRUE(frame().run_command("ID_HELP"));
  EXPECT_FALSE(help_page_shown(frame(), "index.html").empty());
  CTessaryView* view = view_of(doc);
  ASSERT_NE(view, nullptr);
  QTest::keyClicks(view, "cosh");
  QTest::keyClick(view, Qt::Key_F1);
  EXPECT_FALSE(help_page_shown(frame(), "functions/cosh.html").empty());
  // On the placeholder an operator left: the operator's own page.
  QTest::keyClicks(view, "+");
  QTest::keyClick(view, Qt::Key_F1);
  EXPECT_FALSE(help_page_shown(frame(), "operators/Addition_operator.html").empty());

  EXPECT_TRUE(frame().run_command("IDM_INSERT_FUNCTION"));
  const auto functions = frame().findChildren<desk::CInsertFunctionDialog*>();
  ASSERT_EQ(functions.size(), 1);
  desk::CInsertFunctionDialog& dialog = *functions.front();
  ASSERT_GT(dialog.functions->count(), 300);
  EXPECT_TRUE(dialog.functions->findItems(QStringLiteral("Find"), Qt::MatchExactly).size() == 1);
  EXPECT_TRUE(dialog.functions->findItems(QStringLiteral("APPEND"), Qt::MatchExactly).isEmpty());
  dialog.functions->setCurrentItem(dialog.functions->findItems(QStringLiteral("eigenvals"), Qt::MatchExactly).value(0));
  EXPECT_EQ(dialog.prototype->text(), QStringLiteral("eigenvals(M)"));
  ASSERT_TRUE(dialog.help_button->isEnabled());
  dialog.help_button->click();
  EXPECT_FALSE(help_page_shown(frame(), "functions/eigenvals.html").empty());
  dialog.cancel_button->click();

  // Insert Unit says what the selected unit measures; its Help button opens the page on units.
  EXPECT_TRUE(frame().run_command("IDM_INSERT_UNIT"));
  const auto units = frame().findChildren<desk::CInsertUnitDialog*>();
  ASSERT_EQ(units.size(), 1);
  units.front()->dimensions->setCurrentRow(1);
  const QString details = units.front()->details->text();
  EXPECT_TRUE(details.contains(QStringLiteral(" measures "))) << details.toStdString();
  ASSERT_TRUE(units.front()->help_button->isEnabled());
  units.front()->help_button->click();
  EXPECT_FALSE(help_page_shown(frame(), "units.html").empty());
  units.front()->cancel_button->click();
  EXPECT_TRUE(box_texts().empty());
}

// The first equation of a worksheet once it shows its error, made current as a click in it
// does; null when no error came.
eqRegion* current_equation_in_error(CTessaryDoc* doc) {
  eqRegion* eq = nullptr;
  const bool shown = QTest::qWaitFor([&] {
    eq = doc->core()->first_region() != nullptr ? doc->core()->first_region()->castToEq() : nullptr;
    return eq != nullptr && eq->erron() && (eq->calc_status() & (docRegion::PENDING | docRegion::ANSWER_DUE)) == 0;
  }, 20000);
  if (!shown) return nullptr;
  doc->core()->set_current_region(eq);
  eq->setCurrentNode(eq->expression());
  return eq;
}

// The message key an equation shows, or null.
const char* shown_key(const eqRegion& eq) {
  const void* owner = nullptr;
  const char* key = nullptr;
  int x = 0, y = 0;
  return eq.getErrorInfo(owner, key, x, y) ? key : nullptr;
}

// F1 in an equation that shows an error opens the page of its message: a message of the table
// (division by zero) and one of the engine's messages written as words (undefined variable).
TEST_F(CatalogueDialogCommands, HelpAtAnErrorOpensThePageOfItsMessage) {
  start();
  const OpenedPages opened;
  const struct {
    const char* name;
    const char* script;
  } cases[] = {{"error", "(-EVAL (-div 1 0))\n"}, {"undefined", "(-EVAL nowhere)\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    CTessaryDoc* doc = open(sheet_from_script(c.name, c.script));
    ASSERT_NE(doc, nullptr);
    eqRegion* eq = current_equation_in_error(doc);
    ASSERT_NE(eq, nullptr);
    const char* key = shown_key(*eq);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(frame().run_command("ID_HELP"));
    const std::string page = desk::help_page_path("messages/" + function_page_name(key));
    EXPECT_FALSE(page.empty()) << "no page for " << key;
    EXPECT_EQ(opened.last(), page) << key;
  }
}

// F1 at every message the help has a page for opens that page: each page of the messages'
// folder belongs to a message of the table or to one of the engine's worded messages (their
// help texts beside the help pages' maker), and an equation showing it opens it.
TEST_F(CatalogueDialogCommands, HelpAtEveryMessageWithAPageOpensThatPage) {
  start();
  const OpenedPages opened;
  CTessaryDoc* doc = open(sheet_from_script("undefined", "(-EVAL nowhere)\n"));
  ASSERT_NE(doc, nullptr);
  eqRegion* eq = current_equation_in_error(doc);
  ASSERT_NE(eq, nullptr);
  std::deque<std::string> worded;
  std::ifstream help_texts(source_path("tools/helppages/engine_messages.def"));
  for (std::string line; std::getline(help_texts, line);)
    if (line.rfind("X(\"", 0) == 0) worded.push_back(line.substr(3, line.find('"', 3) - 3));
  ASSERT_NE(std::find(worded.begin(), worded.end(), "undefined variable"), worded.end());
  const std::filesystem::path folder = std::filesystem::path(desk::help_folder()) / "messages";
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int pages = 0;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    const char* key = nullptr;
    for (unsigned long i = 0; MessageAt(i, &key, nullptr); ++i)
      if (function_page_name(key) == name) break;
    for (const std::string& w : worded)
      if (function_page_name(w) == name) key = w.c_str();
    ASSERT_TRUE(key != nullptr && function_page_name(key) == name) << "a page of no message";
    eq->remerr();
    eq->eqErrCode(eq->topNode(), key);
    ASSERT_TRUE(frame().run_command("ID_HELP"));
    EXPECT_EQ(opened.last(), file.path().string()) << key;
    ++pages;
  }
  EXPECT_GT(pages, 100);
}

// An error typed in the window shows below its equation what the tools print for it, the name
// that is undefined or the file that is not found (the box laid out wide enough for it), and F1
// on it still opens the page of its message's key.
TEST_F(CatalogueDialogCommands, ATypedErrorShowsWhatItNamesAndHelpOpensItsMessagesPage) {
  start();
  OpenedPages pages;
  const std::vector<std::string>& opened = pages.opened;
  CTessaryView* view = focused_view();
  ASSERT_NE(view, nullptr);
  CTessaryDoc* doc = frame().active_document();
  const auto nth_equation = [&](int n) -> eqRegion* {
    for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r))
      if (eqRegion* eq = r->castToEq(); eq != nullptr && n-- == 0) return eq;
    return nullptr;
  };
  QTest::keyClicks(view, QStringLiteral("y:slop+1"));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 200));
  QTest::keyClicks(view, QStringLiteral("q:READ_IMAGE(\"nofile.bmp"));
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClicks(view, QStringLiteral(")"));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
  eqRegion* undefined = nullptr;
  eqRegion* missing = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    undefined = nth_equation(0);
    missing = nth_equation(1);
    return undefined != nullptr && undefined->erron() && missing != nullptr && missing->erron();
  }, 20000));
  EXPECT_EQ(undefined->shown_error_text(), "undefined variable: slop");
  const std::string lines = document_lines(*doc);
  EXPECT_NE(lines.find("1: error: undefined variable: slop"), std::string::npos) << lines;
  const std::string file = missing->shown_error_text();
  const std::string sentence = Msg("file not found");
  EXPECT_EQ(file.rfind(sentence.substr(0, sentence.size() - 1) + ": /", 0), 0u) << file;
  EXPECT_NE(file.find("/nofile.bmp."), std::string::npos) << file;
  // tsrysheet's line names the same file after the message's key.
  EXPECT_NE(lines.find("2: error: " + missing->shown_error_text(false)), std::string::npos) << lines;
  EXPECT_EQ(missing->shown_error_text(false).rfind("file not found: /", 0), 0u);
  // The box holds the whole message: the region is at least as wide as its text.
  view->viewport()->repaint();
  const shpBox box = missing->getBox();
  EXPECT_GE(box.right() - box.left(), static_cast<int32_t>(file.size()) * 4);
  doc->core()->set_current_region(missing);
  missing->setCurrentNode(missing->expression());
  EXPECT_TRUE(frame().run_command("ID_HELP"));
  ASSERT_FALSE(opened.empty());
  const std::string page = desk::help_page_path("messages/" + function_page_name("file not found"));
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(opened.back(), page);
}

TEST_F(CatalogueDialogCommands, CtrlMInTheWorksheetOpensTheMatrixDialogWhoseOkInsertsAMatrix) {
  start();
  CTessaryDoc* doc = frame().active_document();
  ASSERT_NE(doc, nullptr);
  frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
  CTessaryView* view = view_of(doc);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier);
  QList<desk::CInsertMatrixDialog*> shown;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    shown = frame().findChildren<desk::CInsertMatrixDialog*>();
    return shown.size() == 1 && shown.front()->isVisible();
  }, 20000));
  shown.front()->rows->setValue(2);
  shown.front()->columns->setValue(3);
  shown.front()->ok_button->click();
  docRegion* made = doc->core()->current_region();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->castToEq(), nullptr);
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace e2e
