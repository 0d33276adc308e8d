// The call frame: the counter goes back whatever the way out, and every failure becomes an
// HRESULT with the description a script sees.
#include <gtest/gtest.h>

#include <QRect>

#include <new>
#include <set>
#include <stdexcept>

#include "desktop/automation_ids.h"
#include "desktop/automation_support.h"
#include "platform/error_info.h"

namespace tsauto {
namespace {

struct FrameCase {
  const char* what;
  HRESULT (*body)();
  HRESULT expected;
  const char* description;  // a part of the description; null: no error information
};

const FrameCase kFrameCases[] = {
    {"success", [] { return S_OK; }, S_OK, nullptr},
    {"plain failure answered", [] { return E_POINTER; }, E_POINTER, nullptr},
    {"automation code", [] { return ReportTSError(CLSID_Worksheet, TS_E_CLOSED, IID_ITessaryWorksheet); }, TS_E_CLOSED,
     "has been closed"},
    {"raised automation code", []() -> HRESULT { raise_ts_error(CLSID_Worksheet, TS_E_NO_VALUE, IID_ITessaryWorksheet, "(q)"); },
     TS_E_NO_VALUE, "no value for this name. (q)"},
    {"raised plain code", []() -> HRESULT { throw com_error(E_INVALIDARG); }, E_INVALIDARG, "not valid"},
    {"out of memory", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY, "not enough memory"},
    {"other exception", []() -> HRESULT { throw std::runtime_error("the gears slipped"); }, E_FAIL, "the gears slipped"},
    {"anything", []() -> HRESULT { throw 42; }, E_FAIL, "unexpected"},
    {"holder raises failures only",
     []() -> HRESULT {
       CAutoComError check;
       check = S_FALSE;
       check = DISP_E_TYPEMISMATCH;
       return S_OK;
     },
     DISP_E_TYPEMISMATCH, "wrong type"},
};

TEST(CallFrame, EveryWayOutRestoresTheCounterAndDescribesFailures) {
  for (const FrameCase& c : kFrameCases) {
    SetErrorInfo(0, nullptr);
    const long before = automation_call_depth();
    long inside = -1;
    const HRESULT hr = call_frame(CLSID_Worksheet, IID_ITessaryWorksheet, [&] {
      inside = automation_call_depth();
      return c.body();
    });
    EXPECT_EQ(hr, c.expected) << c.what;
    EXPECT_EQ(inside, before + 1) << c.what;
    EXPECT_EQ(automation_call_depth(), before) << c.what;
    const std::string text = ts::take_error_description();
    if (c.description == nullptr)
      EXPECT_EQ(text, "") << c.what;
    else
      EXPECT_NE(text.find(c.description), std::string::npos) << c.what << ": " << text;
  }
}

// Each edge member moves or sizes its own side of the rectangle and refuses a value beyond its
// range with a description naming the member; a refused value leaves the rectangle.
TEST(WindowEdges, EachEdgeSetsItsSideAndRefusesNamingItself) {
  const struct {
    WindowEdge edge;
    const char* name;
    int (QRect::*part)() const;
    int32_t lowest;
  } cases[] = {{WindowEdge::left, "Left", &QRect::left, -kLargestWindowNumber},
               {WindowEdge::top, "Top", &QRect::top, -kLargestWindowNumber},
               {WindowEdge::width, "Width", &QRect::width, 0},
               {WindowEdge::height, "Height", &QRect::height, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QRect r(10, 20, 300, 400);
    const QRect before = r;
    set_window_edge(r, c.edge, 77, CLSID_Window, IID_ITessaryWindow);
    EXPECT_EQ((r.*c.part)(), 77);
    for (int (QRect::*other)() const : {&QRect::left, &QRect::top, &QRect::width, &QRect::height})
      if (other != c.part) EXPECT_EQ((r.*other)(), (before.*other)()) << "only its own side";
    for (int32_t value : {c.lowest, kLargestWindowNumber}) {
      set_window_edge(r, c.edge, value, CLSID_Window, IID_ITessaryWindow);
      EXPECT_EQ((r.*c.part)(), value) << "the limits are allowed";
    }
    r = before;
    for (int32_t value : {c.lowest - 1, kLargestWindowNumber + 1}) {
      SetErrorInfo(0, nullptr);
      EXPECT_THROW(set_window_edge(r, c.edge, value, CLSID_Window, IID_ITessaryWindow), com_error) << value;
      EXPECT_EQ(r, before);
      const std::string text = ts::take_error_description();
      EXPECT_NE(text.find(std::string(c.name) + " must lie within"), std::string::npos) << text;
    }
  }
}

TEST(CallFrame, FramesNestAsADepthAndAnUncountedFrameLeavesTheCounter) {
  const long before = automation_call_depth();
  long innermost = -1;
  call_frame(CLSID_Window, IID_ITessaryWindow, [&] {
    return call_frame(CLSID_Window, IID_ITessaryWindow, [&] {
      innermost = automation_call_depth();
      return S_OK;
    });
  });
  EXPECT_EQ(innermost, before + 2);
  long uncounted = -1;
  call_frame(GUID_NULL, IID_ITessaryRegions, [&] {
    uncounted = automation_call_depth();
    return S_OK;
  }, FRAME_HANDLERS);
  EXPECT_EQ(uncounted, before);
  // A frame without handlers lets the exception through, and the counter still goes back.
  EXPECT_THROW(call_frame(CLSID_Window, IID_ITessaryWindow, []() -> HRESULT { throw com_error(E_FAIL); }, FRAME_COUNT),
               com_error);
  EXPECT_EQ(automation_call_depth(), before);
}

TEST(CallFrame, EveryAutomationCodeHasItsOwnTextAndOthersNone) {
  const uint32_t codes[] = {0x80040CAE, 0x80040CAF, 0x80040CB0, 0x80040CB1, 0x80040CB2, 0x80040CB3,
                            0x80040CB4, 0x80040CB5, 0x80040CB6, 0x80040CB7, 0x80040CB9, 0x80040CBA};
  std::set<std::string> texts;
  for (uint32_t code : codes) {
    const char* text = automation_error_text(static_cast<HRESULT>(code));
    ASSERT_NE(text, nullptr) << std::hex << code;
    EXPECT_NE(std::string(text).find(' '), std::string::npos) << std::hex << code << ": the key, not a text";
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), std::size(codes));
  EXPECT_EQ(automation_error_text(static_cast<HRESULT>(0x80040CB8u)), nullptr);
  EXPECT_EQ(automation_error_text(E_FAIL), nullptr);
}

}  // namespace
}  // namespace tsauto
