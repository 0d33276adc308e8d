// The input table: typed cells, fraction marks, editing keys, insert and delete, paste, the
// "Value" properties, its steps and its pages.
#include <gtest/gtest.h>

#include "datatables/input_table.h"
#include "datatables/table_pages.h"
#include "gridctrl/grid_host.h"
#include "lwfc/text_cells.h"
#include "grid_fixture.h"
#include "table_fixture.h"

namespace {

class InputTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(factory.Init());
    host = &reset_memory_grid_host();
  }
  // Types into a cell through the editor, as the user does.
  void TypeInto(int32_t row, int32_t column, const std::string& text) {
    ASSERT_TRUE(table->BeginEdit(row, column));
    table->editor()->Type(text);
    table->HideEditor();
  }
  std::string Shown(int32_t row, int32_t column) {
    GridCellRecord record;
    std::string text;
    table->FormatCell(row, column, record, text);
    return record.shows_record() ? real_part_text(record) + imag_part_text(record, !record.mantissa.empty()) : text;
  }
  CLWDataFactory factory;
  MemoryGridHost* host = nullptr;
  Slot out;  // outlives the table, which keeps it
  Made<CInputCtrl> table;
};

TEST_F(InputTable, StartsAsATwoByTwoViewOfZeroWithLabels) {
  EXPECT_EQ(table->visible_rows(), 2);
  EXPECT_EQ(table->visible_columns(), 2);
  EXPECT_TRUE(table->show_labels());
  EXPECT_EQ(rows_text(table->value()), "0");
  int32_t inputs = -1, outputs = -1;
  table->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(inputs, 0);
  EXPECT_EQ(outputs, 1);
  EXPECT_EQ(table->style(), 8);
  CLSID clsid{};
  table->GetClassID(&clsid);
  EXPECT_EQ(clsid, kInputTableClass.clsid);
}

TEST_F(InputTable, TypingBeyondTheValueGrowsIt) {
  TypeInto(4, 2, "7");
  EXPECT_EQ(table->value().Rows(), 5);
  EXPECT_EQ(table->value().Columns(), 3);
  EXPECT_EQ(cell_re(table->value(), 4, 2), 7);
  EXPECT_EQ(cell_re(table->value(), 3, 1), 0);
  EXPECT_FALSE(table->value().IsComplex());
  EXPECT_EQ(table->IsDirty(), S_OK);
}

TEST_F(InputTable, TypedTextsBecomeNumbersComplexNumbersOrTexts) {
  TypeInto(0, 0, "\"12\"");
  TypeInto(0, 1, "abc");
  TypeInto(1, 0, "1 1/2");
  TypeInto(1, 1, "  2.5  ");
  EXPECT_TRUE(table->value().IsString(0, 0));
  EXPECT_EQ(rows_text(table->value()), "\"12\" \"abc\"; 1.5 2.5");
  // A complex entry turns the whole table complex; later real entries get imaginary part 0.
  TypeInto(2, 0, "2+3i");
  ASSERT_TRUE(table->value().IsComplex());
  EXPECT_TRUE(table->shows_complex());
  EXPECT_EQ(cell_im(table->value(), 2, 0), 3);
  EXPECT_EQ(cell_re(table->value(), 1, 1), 2.5);
  TypeInto(2, 1, "4");
  EXPECT_EQ(cell_im(table->value(), 2, 1), 0);
  EXPECT_TRUE(table->value().IsString(0, 1));
}

TEST_F(InputTable, ANumberTypedOverATextReleasesTheText) {
  TypeInto(0, 0, "abc");
  const size_t with_text = lwfc::live_texts();
  TypeInto(0, 0, "5");
  EXPECT_FALSE(table->value().IsString(0, 0));
  EXPECT_EQ(cell_re(table->value(), 0, 0), 5);
  EXPECT_EQ(lwfc::live_texts(), with_text - 1);
}

TEST_F(InputTable, AnUnchangedOrEmptyEditorLeavesTheCell) {
  TypeInto(0, 0, "5");
  ASSERT_TRUE(table->BeginEdit(0, 0));
  EXPECT_EQ(table->editor()->text(), "5");
  EXPECT_FALSE(table->EndEdit(*table->editor()));  // not changed
  table->editor()->Type("   ");
  EXPECT_FALSE(table->EndEdit(*table->editor()));  // empty after trimming
  EXPECT_EQ(cell_re(table->value(), 0, 0), 5);
}

TEST_F(InputTable, FractionEntriesShowAsFractionsUntilTypedOver) {
  struct Case {
    const char* typed;
    double value;
    const char* shown;
  };
  const Case cases[] = {{"1 1/2", 1.5, "1 1/2"}, {"-3/4", -0.75, "-3/4"}, {"5", 5, "5"}, {"3/4", 0.75, "3/4"},
                        {"2.5", 2.5, "2.5"},     {"1e3", 1000, "1000"}};
  for (const Case& c : cases) {
    TypeInto(0, 0, c.typed);
    EXPECT_EQ(cell_re(table->value(), 0, 0), c.value) << c.typed;
    EXPECT_EQ(Shown(0, 0), c.shown) << c.typed;
  }
  TypeInto(0, 0, "1 1/2");
  EXPECT_TRUE(table->IsCellFraction(0, 0));
  EXPECT_TRUE(table->IsCellMixedNumber(0, 0));
  TypeInto(0, 0, "-3/4");
  EXPECT_TRUE(table->IsCellFraction(0, 0));
  EXPECT_FALSE(table->IsCellMixedNumber(0, 0));
  TypeInto(0, 0, "0.5");
  EXPECT_FALSE(table->IsCellFraction(0, 0));
  EXPECT_EQ(Shown(0, 0), "0.5");
}

// The marks grow past their first two rows and columns and keep the earlier cells' marks.
TEST_F(InputTable, MarksFarOutKeepTheEarlierOnes) {
  TypeInto(0, 0, "1/2");
  TypeInto(9, 12, "2 3/4");
  EXPECT_TRUE(table->IsCellFraction(0, 0));
  EXPECT_FALSE(table->IsCellMixedNumber(0, 0));
  EXPECT_TRUE(table->IsCellFraction(9, 12));
  EXPECT_TRUE(table->IsCellMixedNumber(9, 12));
  EXPECT_FALSE(table->IsCellFraction(9, 11));
  EXPECT_FALSE(table->IsCellFraction(40, 40));
  EXPECT_EQ(Shown(9, 12), "2 3/4");
}

TEST_F(InputTable, InsertingARowDoesNotMoveTheMarks) {
  TypeInto(0, 0, "1.5");
  TypeInto(1, 0, "3/4");
  TypeInto(2, 0, "2.5");
  ASSERT_TRUE(table->InsertOrDeleteAt(0, 0, true, true));
  EXPECT_EQ(rows_text(table->value()), "0; 1.5; 0.75; 2.5");
  // Each row keeps the mark of the cell that was there before.
  EXPECT_TRUE(table->IsCellFraction(1, 0));
  EXPECT_EQ(Shown(1, 0), "3/2");
  EXPECT_EQ(Shown(2, 0), "0.75");
}

TEST_F(InputTable, DeletingRowsAndColumns) {
  TypeInto(0, 0, "1");
  TypeInto(0, 1, "2");
  TypeInto(1, 0, "3");
  TypeInto(1, 1, "4+1i");
  ASSERT_TRUE(table->InsertOrDeleteAt(0, 0, false, false));  // the first column
  EXPECT_EQ(table->value().Columns(), 1);
  EXPECT_EQ(cell_re(table->value(), 1, 0), 4);
  EXPECT_EQ(cell_im(table->value(), 1, 0), 1);
  EXPECT_FALSE(table->InsertOrDeleteAt(0, 5, false, false));  // beyond the data: nothing
  ASSERT_TRUE(table->InsertOrDeleteAt(0, 0, true, false));
  ASSERT_TRUE(table->InsertOrDeleteAt(0, 0, true, false));  // the only row: the real scalar 0
  EXPECT_EQ(rows_text(table->value()), "0");
  EXPECT_FALSE(table->value().IsComplex());
}

TEST_F(InputTable, TheInsertCommandAsksRowOrColumn) {
  TypeInto(0, 0, "1");
  TypeInto(0, 1, "2");
  ASSERT_TRUE(table->BeginEdit(0, 1));
  table->set_dialog_runner([](CCellRowColumnDlg& dialog) {
    EXPECT_EQ(dialog.resource(), 210);
    dialog.Press(219);
    return true;
  });
  EXPECT_TRUE(table->EditCommandEnabled(ID_TABLE_INSERT));
  table->RunEditCommand(ID_TABLE_INSERT);
  EXPECT_EQ(rows_text(table->value()), "1 0 2");
  table->set_dialog_runner([](CCellRowColumnDlg&) { return false; });
  table->RunEditCommand(ID_TABLE_DELETE);
  EXPECT_EQ(table->value().Columns(), 3);
}

TEST_F(InputTable, WithoutItsOwnDialogTheProgramsServicesChoose) {
  TypeInto(0, 0, "1");
  TypeInto(1, 0, "2");
  ASSERT_TRUE(table->BeginEdit(0, 0));
  table->RunEditCommand(ID_TABLE_DELETE);  // the in-memory services cancel
  EXPECT_EQ(rows_text(table->value()), "1; 2");
  host->row_or_column = 1;
  ASSERT_TRUE(table->BeginEdit(0, 0));
  table->RunEditCommand(ID_TABLE_DELETE);
  EXPECT_EQ(rows_text(table->value()), "2");
}

TEST_F(InputTable, KeysInTheEditorCommitAndMove) {
  TypeInto(0, 0, "1");
  ASSERT_TRUE(table->BeginEdit(0, 0));
  table->editor()->Type("9");
  table->editor()->OnKeyDown(VK_TAB | kGridShift);  // column 0 stays column 0
  EXPECT_EQ(cell_re(table->value(), 0, 0), 9);
  EXPECT_EQ(table->editor()->column(), 0);
  table->editor()->SetCaret(0);
  table->editor()->OnKeyDown(VK_LEFT);  // caret at 0: commits and reopens column 0
  EXPECT_EQ(table->editor()->column(), 0);
  table->editor()->OnKeyDown(VK_RETURN);
  EXPECT_EQ(table->editor()->row(), 1);
  table->editor()->Type("8");
  table->editor()->SetCaret(0);
  table->editor()->OnKeyDown(VK_RIGHT);  // inside the text: the box moves its caret
  EXPECT_EQ(table->editor()->column(), 0);
  table->editor()->SetCaret(1);
  table->editor()->OnKeyDown(VK_RIGHT);
  EXPECT_EQ(table->editor()->column(), 1);
  EXPECT_EQ(cell_re(table->value(), 1, 0), 8);
  // The table passes arrows to a shown editor.
  table->DoVerb(LWVERB_UIACTIVATE);
  table->OnWindowMessage(LWM_KEYDOWN, VK_DOWN, 0, 0);
  EXPECT_EQ(table->editor()->row(), 2);
}

TEST_F(InputTable, ClickingOneCellOpensTheEditorButABlockDoesNot) {
  table->SetObjectRect({0, 0, table->natural_width(), table->natural_height()});
  table->DoVerb(LWVERB_UIACTIVATE);
  const int32_t x = table->row_label_width() + table->cell_width() / 2;
  const int32_t y = table->column_label_height() + table->cell_height() / 2;
  table->OnWindowMessage(LWM_LBUTTONDOWN, MK_LBUTTON, x, y);
  table->OnWindowMessage(LWM_LBUTTONUP, 0, x, y);
  ASSERT_NE(table->editor(), nullptr);
  EXPECT_TRUE(table->editor()->visible());
  table->HideEditor();
  // Shift-click a second cell: a block, no editor.
  table->OnWindowMessage(LWM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, x + table->cell_width(), y);
  table->OnWindowMessage(LWM_LBUTTONUP, 0, x + table->cell_width(), y);
  EXPECT_FALSE(table->editor()->visible());
}

// Characters as the worksheet passes them on: a click chooses a cell, what is typed replaces its
// text in the editor, which the table draws over the cell; Enter stores it, Escape drops it.
TEST_F(InputTable, CharactersTypedOnAChosenCellGoIntoIt) {
  table->SetObjectRect({0, 0, table->natural_width(), table->natural_height()});
  table->DoVerb(LWVERB_UIACTIVATE);
  const int32_t x = table->row_label_width() + table->cell_width() / 2;
  const int32_t y = table->column_label_height() + table->cell_height() + table->cell_height() / 2;
  auto type = [&](const std::string& keys) {
    for (char c : keys) EXPECT_EQ(table->OnWindowMessage(LWM_CHAR, static_cast<unsigned char>(c), 0, 0), S_OK) << c;
  };
  table->OnWindowMessage(LWM_LBUTTONDOWN, MK_LBUTTON, x, y);
  table->OnWindowMessage(LWM_LBUTTONUP, 0, x, y);
  type("425");
  EXPECT_EQ(table->OnWindowMessage(LWM_CHAR, 0x08, 0, 0), S_OK);  // Backspace
  ASSERT_NE(table->editor(), nullptr);
  EXPECT_EQ(table->editor()->text(), "42");
  // The editor's text is on the face before it is stored.
  RecordingCanvas canvas;
  const LWRect face = table->object_rect();
  ASSERT_EQ(table->Draw(&canvas, &face), S_OK);
  const DrawnText* drawn = canvas.find("42");
  ASSERT_NE(drawn, nullptr);
  EXPECT_GE(drawn->y, table->editor()->rect().top);
  EXPECT_LT(drawn->y, table->editor()->rect().bottom);
  EXPECT_EQ(table->OnWindowMessage(LWM_KEYDOWN, VK_RETURN, 0, 0), S_OK);
  EXPECT_EQ(cell_re(table->value(), 1, 0), 42);
  // The editor moved to the next row: Escape drops what is typed there.
  type("7");
  EXPECT_EQ(table->OnWindowMessage(LWM_CHAR, 0x1B, 0, 0), S_OK);
  table->HideEditor();
  EXPECT_EQ(table->value().Rows(), 2);
  // Control characters other than those are no text.
  EXPECT_EQ(table->OnWindowMessage(LWM_CHAR, 0x16, 0, 0), S_FALSE);
}

TEST_F(InputTable, TheEditorFollowsItsCellAndLeavesWithIt) {
  for (int32_t r = 0; r < 6; ++r) TypeInto(r, 0, "1");
  table->SetObjectRect({0, 0, table->natural_width(), table->natural_height()});
  table->DoVerb(LWVERB_UIACTIVATE);
  ASSERT_TRUE(table->BeginEdit(1, 0));
  // Shown twice as large: the editor moves over its cell.
  const LWRect twice{0, 0, 2 * table->object_rect().width(), 2 * table->object_rect().height()};
  table->SetObjectRect(twice);
  EXPECT_TRUE(table->editor()->visible());
  ASSERT_EQ(table->first_row(), 1);  // opening the editor scrolled its row into view
  EXPECT_EQ(table->editor()->rect().top, 2 * table->column_label_height());
  // Scrolled so that the cell leaves the view: hidden, and what was typed is kept.
  table->editor()->Type("9");
  table->ScrollByCode(1, SB_PAGEDOWN, 0, nullptr);
  EXPECT_FALSE(table->editor()->visible());
  EXPECT_EQ(cell_re(table->value(), 1, 0), 9);
}

TEST_F(InputTable, PasteReadsTabTextAndABadClipboardIsRefused) {
  GridDataSource source;
  source.text = "1\t2\n3\tx";
  host->SetClipboard(source);
  ASSERT_TRUE(table->Paste());
  EXPECT_EQ(rows_text(table->value()), "1 2; 3 \"x\"");
  host->clipboard.text.clear();
  EXPECT_FALSE(table->Paste());
  ASSERT_EQ(host->messages.size(), 1u);
  EXPECT_EQ(rows_text(table->value()), "1 2; 3 \"x\"");
  // Ctrl+V pastes once.
  host->clipboard.text = "7";
  table->DoVerb(LWVERB_UIACTIVATE);
  table->OnWindowMessage(LWM_KEYDOWN, VK_V | kGridCtrl, 0, 0);
  EXPECT_EQ(rows_text(table->value()), "7");
}

// Ctrl+V on a chosen cell or a chosen row: the clipboard's rows fill the cells from there on, as
// numbers, growing the table; the rest of the value stays. One line without tabs goes into the
// cell being edited as typing.
TEST_F(InputTable, PasteFillsTheCellsFromTheChosenOne) {
  table->SetObjectRect({0, 0, table->natural_width(), table->natural_height()});
  table->DoVerb(LWVERB_UIACTIVATE);
  const int32_t cell_x = table->row_label_width() + table->cell_width() / 2;
  const int32_t label_x = table->row_label_width() / 2;
  auto row_y = [&](int32_t row) { return table->column_label_height() + row * table->cell_height() + table->cell_height() / 2; };
  auto click = [&](int32_t x, int32_t y) {
    table->OnWindowMessage(LWM_LBUTTONDOWN, MK_LBUTTON, x, y);
    table->OnWindowMessage(LWM_LBUTTONUP, 0, x, y);
  };
  auto paste = [&](const std::string& text) {
    host->clipboard.text = text;
    host->has_clipboard = true;
    EXPECT_EQ(table->OnWindowMessage(LWM_KEYDOWN, VK_V | kGridCtrl, 0, 0), S_OK);
  };
  click(cell_x, row_y(0));
  ASSERT_NE(table->editor(), nullptr);
  ASSERT_TRUE(table->editor()->visible());
  paste("1\t2\n3\t4\n");
  EXPECT_EQ(rows_text(table->value()), "1 2; 3 4");
  EXPECT_FALSE(table->editor()->visible());
  EXPECT_FALSE(table->value().IsComplex());

  // From the second row's first cell: the table grows by a row, the first row stays.
  click(cell_x, row_y(1));
  paste("5\t6\n7\t8");
  EXPECT_EQ(rows_text(table->value()), "1 2; 5 6; 7 8");

  // A chosen row takes one row of text; the other rows stay.
  click(label_x, row_y(0));
  ASSERT_TRUE(table->selection().present);
  paste("9\t9");
  EXPECT_EQ(rows_text(table->value()), "9 9; 5 6; 7 8");

  // One number: typing into the chosen cell, stored when the editor closes.
  click(cell_x, row_y(1));
  paste("42");
  ASSERT_TRUE(table->editor()->visible());
  EXPECT_EQ(table->editor()->text(), "42");
  table->HideEditor();
  EXPECT_EQ(rows_text(table->value()), "9 9; 42 6; 7 8");

  // Paste Table still replaces the whole value.
  host->clipboard.text = "1\t2";
  ASSERT_TRUE(table->RunEditCommand(ID_TABLE_PASTE_ALL));
  EXPECT_EQ(rows_text(table->value()), "1 2");
}

TEST_F(InputTable, OnlyAnEmptyValuePropertyActs) {
  TypeInto(0, 0, "1");
  TypeInto(0, 1, "2+1i");
  ASSERT_EQ(table->SetProperty("Value", "5"), S_OK);
  EXPECT_EQ(table->value().Columns(), 2);
  ASSERT_EQ(table->SetProperty("IValue", ""), S_OK);  // the real part kept
  EXPECT_FALSE(table->value().IsComplex());
  EXPECT_EQ(rows_text(table->value()), "1 2");
  ASSERT_EQ(table->SetProperty("Value", ""), S_OK);
  EXPECT_FALSE(table->value().IsValid());
  ASSERT_EQ(table->SetProperty("Outputs", "3"), S_OK);
  std::string outputs;
  table->GetProperty("Outputs", &outputs);
  EXPECT_EQ(outputs, "1");
}

TEST_F(InputTable, EachStepSendsACopyOfTheValue) {
  TypeInto(0, 0, "4");
  EXPECT_EQ(table->IsStepEnabled(), S_FALSE);  // no output connected
  table->SetOutputQueue(0, &out);
  EXPECT_EQ(table->IsStepEnabled(), S_OK);
  ASSERT_EQ(table->Step(1), S_OK);
  ASSERT_TRUE(out.held);
  CLWDataValue sent;
  sent.Attach(out.held.Get());
  EXPECT_EQ(cell_re(sent, 0, 0), 4);
  EXPECT_NE(sent.Get(), table->value().Get());
}

TEST_F(InputTable, ThePropertiesSurviveSavingAndLoading) {
  TypeInto(0, 0, "1.25");
  TypeInto(1, 2, "text");
  table->SetProperty("Continuous", "1");
  CPropExchange saved(false, kGridLayout1_0);
  table->DoPropExchange(saved);
  CPropExchange loading(true);
  ASSERT_TRUE(CPropExchange::Load(saved.Save(), loading));
  Made<CInputCtrl> back;
  back->DoPropExchange(loading);
  // The oldest layout keeps no value.
  EXPECT_EQ(rows_text(back->value()), "0");
  EXPECT_TRUE(back->continuous());
  CPropExchange newer(false, kGridLayout11_0);
  table->DoPropExchange(newer);
  CPropExchange loading2(true);
  ASSERT_TRUE(CPropExchange::Load(newer.Save(), loading2));
  Made<CInputCtrl> back2;
  back2->DoPropExchange(loading2);
  EXPECT_EQ(rows_text(back2->value()), "1.25 0 0; 0 0 \"text\"");
  EXPECT_EQ(back2->style(), 8);
}

TEST_F(InputTable, TheDisplayPageKeepsTheRadixLocked) {
  CDisplayPage page;
  ASSERT_TRUE(page.OnPropInit(table.p));
  EXPECT_TRUE(page.radix_locked);
  EXPECT_EQ(page.radix_index, 0);
  page.precision = 16;
  EXPECT_FALSE(page.Validate().empty());
  page.precision = 6;
  page.show_labels = false;
  page.OnPropApply(table.p);
  EXPECT_EQ(table->NumFormat.dspprecision, 6u);
  EXPECT_EQ(table->NumFormat.radix, 'd');
  EXPECT_FALSE(table->show_labels());
  EXPECT_EQ(page.HelpTopic(), "LinkweaverInput_component_properties_Displ.html");
  // Radix letters and list indices.
  const std::pair<char, int32_t> radixes[] = {{'d', 0}, {'D', 0}, {'b', 1}, {'O', 2}, {'h', 3}, {'x', -1}};
  for (const auto& [letter, index] : radixes) EXPECT_EQ(radix_index_of(letter), index) << letter;
  EXPECT_EQ(radix_letter_of(2), 'O');
  EXPECT_EQ(radix_letter_of(-1), 'd');
}

}  // namespace

namespace {

// A table with the inspector's class id: its radix can be changed on the display page.
class InspectorLike final : public CGridCtrl {
 public:
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = ts::make_guid("1E011316-07E0-11D0-97E0-00A024CF05D1");
    return S_OK;
  }
  bool OnExecStep() override { return false; }
};

TEST(DisplayPage, AnInspectorsRadixCanBeChosen) {
  Made<InspectorLike> inspector;
  CDisplayPage page;
  ASSERT_TRUE(page.OnPropInit(inspector.p));
  EXPECT_FALSE(page.radix_locked);
  page.radix_index = 2;  // Octal
  page.OnPropApply(inspector.p);
  EXPECT_EQ(inspector->NumFormat.radix, 'O');
  // Another control's page does not apply to this one.
  Made<CInputCtrl> other;
  CDisplayPage foreign;
  ASSERT_TRUE(foreign.OnPropInit(other.p));
  foreign.precision = 9;
  foreign.OnPropApply(inspector.p);
  EXPECT_EQ(inspector->NumFormat.dspprecision, 4u);
}

}  // namespace
