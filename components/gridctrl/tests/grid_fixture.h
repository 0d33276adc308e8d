// A table control for the tests, values built from rows of numbers, and a canvas that records
// what is drawn.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_data.h"

class TestGrid final : public CGridCtrl {
 public:
  TestGrid() { AddRef(); }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = ts::make_guid("7A1D0C3E-5B2F-4E61-9C8A-2D4F6B1E0A93");
    return S_OK;
  }
  bool OnExecStep() override { return false; }
  const char* GetClipboardFormat() const override { return "Tessary Matrix Format"; }
  // Takes the value and lays the table out for it.
  void Show(CLWDataValue& data) {
    ReplaceValue(data);
    FitToData(0, 0);
  }
  void SetCells(int32_t width, int32_t height) {
    set_cell_size(width, height);
    mark_cell_size_changed(true);
    UpdateNaturalSize();
  }
  void SetView(int32_t rows, int32_t columns) {
    mark_ctrl_size_changed(true);
    SetVisibleRows(rows);
    SetVisibleColumns(columns);
  }
  void SetFirst(int32_t row, int32_t column) { set_first_cell(row, column); }
  void Activate() { DoVerb(LWVERB_UIACTIVATE); }
  void Press(int32_t x, int32_t y, uintptr_t flags = MK_LBUTTON) { OnWindowMessage(LWM_LBUTTONDOWN, flags, x, y); }
  void Move(int32_t x, int32_t y, uintptr_t flags = MK_LBUTTON) { OnWindowMessage(LWM_MOUSEMOVE, flags, x, y); }
  void Lift(int32_t x, int32_t y) { OnWindowMessage(LWM_LBUTTONUP, 0, x, y); }
  void Click(int32_t x, int32_t y, uintptr_t flags = MK_LBUTTON) {
    Press(x, y, flags);
    Lift(x, y);
  }
  void Key(uint32_t key, uintptr_t modifiers = 0) { OnWindowMessage(LWM_KEYDOWN, key | modifiers, 0, 0); }
};

// A control made and released by the test.
struct GridHolder {
  GridHolder() : grid(new TestGrid) {}
  ~GridHolder() { grid->Release(); }
  TestGrid* operator->() const { return grid; }
  TestGrid& operator*() const { return *grid; }
  TestGrid* grid;
};

// A real matrix from rows of numbers.
inline void make_matrix(CLWDataFactory& factory, CLWDataValue& value,
                        std::initializer_list<std::initializer_list<double>> rows) {
  const auto r = static_cast<int32_t>(rows.size());
  const auto c = static_cast<int32_t>(rows.begin()->size());
  ASSERT_TRUE(factory.CreateRealMatrix(&value, r, c));
  int32_t i = 0;
  for (const auto& row : rows) {
    int32_t j = 0;
    for (double v : row) {
      GridCell cell;
      cell.re = v;
      ASSERT_TRUE(grid_set_cell(value, i, j++, cell));
    }
    ++i;
  }
}

inline void make_sized(CLWDataFactory& factory, CLWDataValue& value, int32_t rows, int32_t columns) {
  ASSERT_TRUE(factory.CreateRealMatrix(&value, rows, columns));
}

struct DrawnText {
  int32_t x, y;
  std::string text;
};

class RecordingCanvas final : public ILWCanvas {
 public:
  void FillRect(const LWRect& r, uint32_t colour) override { fills.push_back({r, colour}); }
  void FrameRect(const LWRect& r, uint32_t) override { frames.push_back(r); }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t) override { lines.push_back({x0, y0, x1, y1}); }
  void Text(int32_t x, int32_t y, const char* text, uint32_t) override { texts.push_back({x, y, text}); }
  const DrawnText* find(const std::string& text) const {
    for (const DrawnText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  struct Fill {
    LWRect r;
    uint32_t colour;
  };
  std::vector<Fill> fills;
  std::vector<LWRect> frames;
  std::vector<LWRect> lines;
  std::vector<DrawnText> texts;
};
