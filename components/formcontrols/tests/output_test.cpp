// What each form control gives its output port on a step, and the Recalculate method every kind
// has for scripts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compbase/data_value.h"
#include "form_fixture.h"
#include "formcontrols/button.h"
#include "formcontrols/combo_box.h"
#include "formcontrols/list_box.h"
#include "formcontrols/slider.h"
#include "formcontrols/text_box.h"
#include "lwfc/data_interfaces.h"
#include "testsupport/exec_fakes.h"

namespace {

using forms::MyControl;

// A control of one kind, sited, with its state set by scripts' members.
struct Kind {
  const char* name;
  std::function<MyControl*()> make;
  std::function<void(MyControl&)> set_state;
  // The value the output port gives: a number, or a text when `text` is set.
  double number;
  const char* text;
};

template <class C, class... Args>
std::function<MyControl*()> maker(Args... args) {
  return [=] { return new C(args...); };
}

void add_items(MyControl& c) {
  form_call(c, "AddString", {forms::FormValue::of_text("first")});
  form_call(c, "AddString", {forms::FormValue::of_text("second")});
}

const Kind kKinds[] = {
    {"check box", maker<forms::CButtonCtrl>(forms::ButtonKind::check_box),
     [](MyControl& c) { form_put(c, "Value", 1); }, 1, nullptr},
    {"push button", maker<forms::CButtonCtrl>(forms::ButtonKind::push_button),
     [](MyControl& c) {
       form_call(c, "Click", {});
       form_call(c, "Click", {});
     },
     2, nullptr},
    {"list box", maker<forms::CListBoxCtrl>(),
     [](MyControl& c) {
       add_items(c);
       form_put(c, "CurSel", 1);
     },
     1, nullptr},
    {"combo box", maker<forms::CComboBoxCtrl>(),
     [](MyControl& c) {
       add_items(c);
       form_put(c, "CurSel", 0);
     },
     0, nullptr},
    {"slider", maker<forms::CSliderCtlCtrl>(), [](MyControl& c) { form_put(c, "Position", 37); },
     37, nullptr},
    {"text box", maker<forms::CTextBoxCtrl>(),
     [](MyControl& c) { form_put(c, "Text", 0, "typed text"); }, 0, "typed text"},
};

class FormOutput : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    control = GetParam().make();
    control->AddRef();
    control->SetContainerSite(&site);
    out.output = true;
    ASSERT_EQ(control->SetOutputQueue(0, &out), S_OK);
    control->SetExecContainer(&container);
  }
  void TearDown() override {
    control->SetExecContainer(nullptr);
    control->Release();
  }
  FakeSite site;
  ts::testing::RecordingContainer container;
  ts::testing::DataSlot out;
  MyControl* control = nullptr;
};

TEST_P(FormOutput, AStepSendsTheKindsValueAndCompletes) {
  const Kind& kind = GetParam();
  kind.set_state(*control);
  ASSERT_EQ(control->SetState(0), S_OK);
  ASSERT_EQ(control->Step(1), S_OK);
  EXPECT_EQ(container.log, "complete:1;");
  ASSERT_TRUE(out.held);
  CLWDataValue sent;
  sent.Attach(out.held.Get());
  ASSERT_EQ(sent.Rows(), 1);
  ASSERT_EQ(sent.Columns(), 1);
  if (kind.text == nullptr) {
    EXPECT_FALSE(sent.IsString(0, 0));
    const double* values = sent.Lock();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values[0], kind.number);
    sent.Unlock();
    return;
  }
  ASSERT_TRUE(sent.IsString(0, 0));
  ts::ComPtr<ILWDataType> data(sent.Get());
  ts::ComPtr<ILWStringData> strings;
  ASSERT_EQ(data.QueryInterface(strings), S_OK);
  char buffer[64] = {};
  ASSERT_EQ(strings->GetString(0, 0, buffer, sizeof buffer), S_OK);
  EXPECT_STREQ(buffer, kind.text);
}

TEST_P(FormOutput, TheRecalculateMethodAsksTheWorksheetToCalculate) {
  form_call(*control, "Recalculate", {});
  EXPECT_EQ(control->fired_events(), std::vector<int32_t>{forms::kRecalculateEvent});
}

INSTANTIATE_TEST_SUITE_P(EachKind, FormOutput, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

}  // namespace
