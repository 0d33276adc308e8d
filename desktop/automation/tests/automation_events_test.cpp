// The object model's events: the application's sinks hear worksheets open and close and the
// main window close, a failing sink keeps no other from hearing; marking a worksheet changed
// tells the program's listeners.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "automation_fixture.h"
#include "desktop/application_object.h"
#include "desktop/automation_events.h"
#include "desktop/main_frame.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"

namespace tsauto {
namespace {

class EventSink final : public ts::ComObject<EventSink, IApplicationEventsSink> {
 public:
  explicit EventSink(HRESULT answer) : answer_(answer) {}
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override {
    *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS* params, VARIANT*, EXCEPINFO*, uint32_t*) override {
    heard.push_back(id);
    const bool one_object = params != nullptr && params->cArgs == 1 && params->rgvarg[0].vt == VT_DISPATCH;
    subjects.push_back(one_object ? params->rgvarg[0].pdispVal : nullptr);
    return answer_;
  }
  // The subject of the first event `id` heard (null: none or not heard).
  IDispatch* subject_of(DISPID id) const {
    for (size_t i = 0; i < heard.size(); ++i)
      if (heard[i] == id) return subjects[i];
    return nullptr;
  }
  bool heard_event(DISPID id) const { return std::find(heard.begin(), heard.end(), id) != heard.end(); }
  std::vector<DISPID> heard;
  std::vector<IDispatch*> subjects;

 private:
  HRESULT answer_;
};

class ChangeListener final : public AutomationEventListener {
 public:
  void application_event(ApplicationEvent, IDispatch*) override {}
  void worksheet_changed(ITessaryWorksheet* sheet) override { changed.push_back(sheet); }
  std::vector<ITessaryWorksheet*> changed;
};

class AutomationEvents : public AutomationFixture {
 protected:
  void SetUp() override {
    AutomationFixture::SetUp();
    ASSERT_EQ(CTSAppObj::instance().FindConnectionPoint(DIID__IApplicationEvents, &point), S_OK);
    for (auto* sink : {failing.Get(), good.Get()}) {
      uint32_t cookie = 0;
      ASSERT_EQ(point->Advise(static_cast<IApplicationEventsSink*>(sink), &cookie), S_OK);
      cookies.push_back(cookie);
    }
  }
  void TearDown() override {
    for (uint32_t cookie : cookies) point->Unadvise(cookie);
    AutomationFixture::TearDown();
  }
  ts::ComPtr<IConnectionPoint> point;
  ts::ComPtr<EventSink> failing = ts::make_com<EventSink>(E_FAIL);
  ts::ComPtr<EventSink> good = ts::make_com<EventSink>(S_OK);
  std::vector<uint32_t> cookies;
};

TEST_F(AutomationEvents, SinksHearWorksheetsOpenAndCloseEvenAfterAFailingSink) {
  ts::ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(CTSAppObj::instance().QueryInterface(IID_IConnectionPointContainer,
                                                 reinterpret_cast<void**>(container.ReleaseAndGetAddressOf())),
            S_OK);
  ts::ComPtr<IConnectionPoint> other;
  EXPECT_EQ(container->FindConnectionPoint(DIID__IWorksheetEvents, &other), CONNECT_E_NOCONNECTION);

  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  IDispatch* as_dispatch = static_cast<IDispatch*>(sheet.Get());
  for (EventSink* sink : {failing.Get(), good.Get()}) EXPECT_EQ(sink->subject_of(kEventWorksheetOpened), as_dispatch);
  ASSERT_EQ(sheet->Close(DISCARD_CHANGES), S_OK);
  for (EventSink* sink : {failing.Get(), good.Get()}) {
    EXPECT_EQ(sink->subject_of(kEventWorksheetClosing), as_dispatch);
    EXPECT_FALSE(sink->heard_event(kEventClosing));
  }
  // The main window closing: no argument.
  shell_->main_frame().close();
  for (EventSink* sink : {failing.Get(), good.Get()}) {
    ASSERT_TRUE(sink->heard_event(kEventClosing));
    EXPECT_EQ(sink->subject_of(kEventClosing), nullptr);
  }
  // An unadvised sink hears nothing more.
  point->Unadvise(cookies[1]);
  cookies.pop_back();
  const size_t before = good->heard.size();
  open_inputs();
  EXPECT_EQ(good->heard.size(), before);
  EXPECT_GT(failing->heard.size(), before);
}

TEST_F(AutomationEvents, WindowsSayWhenTheyBecomeActiveAndWhenTheyStopBeing) {
  ts::ComPtr<ITessaryWorksheet> first = open(copy_of(TS_AUTOMATION_SHEET, "first.tsd"));
  ASSERT_TRUE(first);
  ts::ComPtr<ITessaryWindow> first_window;
  ASSERT_EQ(CTSAppObj::instance().get_ActiveWindow(&first_window), S_OK);
  ASSERT_TRUE(first_window);
  EXPECT_EQ(good->subject_of(kEventWindowActivated), static_cast<IDispatch*>(first_window.Get()));
  EXPECT_FALSE(good->heard_event(kEventWindowDeactivated));
  good->heard.clear();
  good->subjects.clear();
  ts::ComPtr<ITessaryWorksheet> second = open(copy_of(TS_AUTOMATION_SHEET, "second.tsd"));
  ts::ComPtr<ITessaryWindow> second_window;
  ASSERT_EQ(CTSAppObj::instance().get_ActiveWindow(&second_window), S_OK);
  ASSERT_NE(second_window.Get(), first_window.Get());
  // The window that was active says so first, then the new one; the worksheet opened is told too.
  const auto at = [&](DISPID id) { return std::find(good->heard.begin(), good->heard.end(), id) - good->heard.begin(); };
  ASSERT_EQ(good->heard.size(), 3u);
  EXPECT_LT(at(kEventWindowDeactivated), at(kEventWindowActivated));
  EXPECT_EQ(good->subject_of(kEventWindowDeactivated), static_cast<IDispatch*>(first_window.Get()));
  EXPECT_EQ(good->subject_of(kEventWindowActivated), static_cast<IDispatch*>(second_window.Get()));
  EXPECT_EQ(good->subject_of(kEventWorksheetOpened), static_cast<IDispatch*>(second.Get()));
}

TEST_F(AutomationEvents, MarkingAWorksheetChangedTellsTheListeners) {
  ChangeListener listener;
  add_automation_listener(&listener);
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  listener.changed.clear();
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(false)), S_OK);
  ASSERT_FALSE(listener.changed.empty());
  EXPECT_EQ(listener.changed.back(), sheet.Get());
  // Once closed the worksheet tells nothing; a listener that left hears nothing.
  ASSERT_EQ(sheet->Close(DISCARD_CHANGES), S_OK);
  remove_automation_listener(&listener);
  listener.changed.clear();
  ts::ComPtr<ITessaryWorksheet> again = open_inputs();
  ASSERT_EQ(again->SetOption(0, ts::Variant(false)), S_OK);
  EXPECT_TRUE(listener.changed.empty());
}

// A worksheet's own connection point: sinks hear Changed in connection order, a failing sink
// stops none, an unadvised one hears nothing more, and the application's events are not offered.
class SheetSink final : public ts::ComObject<SheetSink, IWorksheetEventsSink> {
 public:
  SheetSink(std::vector<std::pair<SheetSink*, DISPID>>& log, HRESULT answer) : log_(log), answer_(answer) {}
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override {
    *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*, uint32_t*) override {
    log_.emplace_back(this, id);
    arguments += params != nullptr ? static_cast<int>(params->cArgs) : 0;
    if (flags != DISPATCH_METHOD) ++wrong_flags;
    if (during) during();
    return answer_;
  }
  int arguments = 0;
  int wrong_flags = 0;
  std::function<void()> during;

 private:
  std::vector<std::pair<SheetSink*, DISPID>>& log_;
  HRESULT answer_;
};

class WorksheetEvents : public AutomationFixture {};

TEST_F(WorksheetEvents, SinksHearChangedInConnectionOrder) {
  ts::ComPtr<ITessaryWorksheet> sheet = open_inputs();
  ASSERT_TRUE(sheet);
  ts::ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(sheet->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.ReleaseAndGetAddressOf())), S_OK);
  ts::ComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(DIID__IApplicationEvents, &point), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(container->FindConnectionPoint(DIID__IWorksheetEvents, &point), S_OK);
  IID outgoing{};
  ASSERT_EQ(point->GetConnectionInterface(&outgoing), S_OK);
  EXPECT_EQ(outgoing, DIID__IWorksheetEvents);
  // A sink of the application's events cannot connect here.
  std::vector<std::pair<SheetSink*, DISPID>> log;
  uint32_t wrong = 0;
  ts::ComPtr<EventSink> app_sink = ts::make_com<EventSink>(S_OK);
  EXPECT_EQ(point->Advise(static_cast<IApplicationEventsSink*>(app_sink.Get()), &wrong), CONNECT_E_CANNOTCONNECT);

  ts::ComPtr<SheetSink> failing = ts::make_com<SheetSink>(log, E_FAIL);
  ts::ComPtr<SheetSink> good = ts::make_com<SheetSink>(log, S_OK);
  uint32_t first = 0, second = 0;
  ASSERT_EQ(point->Advise(static_cast<IWorksheetEventsSink*>(failing.Get()), &first), S_OK);
  ASSERT_EQ(point->Advise(static_cast<IWorksheetEventsSink*>(good.Get()), &second), S_OK);

  ASSERT_EQ(sheet->SetOption(0, ts::Variant(false)), S_OK);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], std::make_pair(failing.Get(), kEventChanged));
  EXPECT_EQ(log[1], std::make_pair(good.Get(), kEventChanged));
  for (const auto& [sink, id] : log) EXPECT_EQ(id, kEventChanged);
  for (SheetSink* sink : {failing.Get(), good.Get()}) {
    EXPECT_EQ(sink->arguments, 0);
    EXPECT_EQ(sink->wrong_flags, 0);
  }

  // A sink may unadvise itself while it is told; the next one still hears that event.
  failing->during = [&] { point->Unadvise(first); };
  log.clear();
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(true)), S_OK);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].first, failing.Get());
  EXPECT_EQ(log[1].first, good.Get());
  log.clear();
  ASSERT_EQ(sheet->SetOption(0, ts::Variant(false)), S_OK);
  ASSERT_FALSE(log.empty());
  for (const auto& [sink, id] : log) EXPECT_EQ(sink, good.Get());
  EXPECT_EQ(point->Unadvise(first), CONNECT_E_NOCONNECTION);

  // Closed, the worksheet tells nothing more.
  ASSERT_EQ(sheet->Close(DISCARD_CHANGES), S_OK);
  log.clear();
  EXPECT_TRUE(FAILED(sheet->SetOption(0, ts::Variant(true))));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(point->Unadvise(second), S_OK);
}

}  // namespace
}  // namespace tsauto
