// The headless component base: steps and their tokens, reports to the container, execution
// states, ports, and the saved properties.
#include "compbase/component_base.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "testsupport/exec_fakes.h"

namespace {

class Probe final : public CLWComponentBase {
 public:
  Probe() { AddRef(); }
  void DoPropExchange(CPropExchange& px) override {
    CLWComponentBase::DoPropExchange(px);
    px.PX_String("probe_text", text);
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID{};
    return S_OK;
  }
  bool OnExecStep() override {
    hooks += "step;";
    if (complete) StepComplete();
    return answer;
  }
  void OnExecStart() override { hooks += "start;"; }
  void OnExecStop() override { hooks += "stop;"; }
  using CLWComponentBase::in_ports_;
  using CLWComponentBase::out_ports_;

  bool answer = true;
  bool complete = true;
  std::string hooks;
  std::string text;
};

void expect_loaded(Probe& probe, const std::string& text, int32_t style, int32_t inputs, int32_t outputs) {
  EXPECT_EQ(probe.text, text);
  EXPECT_EQ(probe.style(), style);
  int32_t in = 0, out = 0;
  probe.GetPortCounts(&in, &out);
  EXPECT_EQ(in, inputs);
  EXPECT_EQ(out, outputs);
}

class ComponentBase : public ::testing::Test {
 protected:
  void SetUp() override { probe->SetExecContainer(&container); }
  void TearDown() override { probe->Release(); }
  ts::testing::RecordingContainer container;
  Probe* probe = new Probe;
};

TEST_F(ComponentBase, StepsReportTheirTokenOnce) {
  EXPECT_EQ(probe->Step(0), E_INVALIDARG);
  EXPECT_EQ(probe->Step(7), S_OK);
  EXPECT_EQ(probe->step_token(), 0u);
  probe->StepComplete();  // a second report has no token left
  EXPECT_EQ(container.log, "complete:7;");

  // A step not run clears the token: no late completion.
  probe->answer = false;
  probe->complete = false;
  EXPECT_EQ(probe->Step(8), E_FAIL);
  probe->StepComplete();
  EXPECT_EQ(container.log, "complete:7;");
}

TEST_F(ComponentBase, FatalErrorsStopTheContainer) {
  probe->FatalErrorMsg("the source is gone");
  EXPECT_EQ(container.log, "fatal:the source is gone;request:2;");
  container.state = 1;
  EXPECT_TRUE(probe->IsPaused());
  container.state = 0;
  EXPECT_FALSE(probe->IsPaused());
  // Without a container the message goes to the host's sink.
  probe->SetExecContainer(nullptr);
  std::string shown;
  probe->set_message_sink([&](const std::string& t) { shown = t; });
  probe->FatalErrorMsg("no host");
  EXPECT_EQ(shown, "no host");
  EXPECT_TRUE(probe->IsPaused());
}

TEST_F(ComponentBase, StartAndStopHooksFollowTheState) {
  const struct {
    int32_t state;
    const char* hooks;
  } seq[] = {{0, "start;"}, {1, ""}, {0, ""}, {2, "stop;"}, {2, "stop;"}, {0, "start;"}};
  for (const auto& s : seq) {
    probe->hooks.clear();
    EXPECT_EQ(probe->SetState(s.state), S_OK);
    EXPECT_EQ(probe->hooks, s.hooks) << s.state;
  }
  EXPECT_EQ(probe->SetState(3), E_INVALIDARG);
}

TEST_F(ComponentBase, QueuesAttachOnlyToPortsThatExist) {
  probe->SetNumInputs(2);
  probe->SetNumOutputs(0);
  int32_t in = 0, out = 0;
  ASSERT_EQ(probe->GetPortCounts(&in, &out), S_OK);
  EXPECT_EQ(in, 2);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(probe->SetOutputQueue(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(probe->SetInputQueue(2, nullptr), E_INVALIDARG);
  EXPECT_EQ(probe->SetInputQueue(1, nullptr), S_OK);
  EXPECT_FALSE(probe->in_ports_.IsConnected(1));
  CLWDataValue v;
  EXPECT_FALSE(probe->in_ports_.Recv(1, v));
  EXPECT_FALSE(probe->out_ports_.Send(0, v));
}

TEST_F(ComponentBase, PropertiesSurviveSaveAndLoad) {
  probe->text = "kept";
  probe->SetNumInputs(3);
  probe->SetLWObjectStyle(8);
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
  ASSERT_EQ(probe->Save(stream.Get(), 1), S_OK);
  ULARGE_INTEGER size{};
  ASSERT_EQ(probe->GetSizeMax(&size), S_OK);
  EXPECT_EQ(ts::stream_bytes(stream.Get()).size(), size.QuadPart);

  Probe* other = new Probe;
  ts::ComPtr<IStream> again;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(stream.Get()), &again), S_OK);
  ASSERT_EQ(other->Load(again.Get()), S_OK);
  expect_loaded(*other, "kept", 8, 3, 0);
  other->Release();
}

// Bytes a component saved before: the stored form must read back and be written again as is.
TEST_F(ComponentBase, SavedBytesReadBackAndAreWrittenAlike) {
  // Length, version 1.0, property count, then each name and value behind its length.
  const std::string_view form(
      "\xC1\0\0\0" "\0\0\1\0" "\7\0\0\0"
      "\x14\0\0\0" "LWOleControl_Version" "\2\0\0\0" "10"
      "\x12\0\0\0" "LWOleControl_Style" "\1\0\0\0" "8"
      "\x12\0\0\0" "LWOleControl_Style" "\1\0\0\0" "8"
      "\x15\0\0\0" "LWOleControl_InputNum" "\1\0\0\0" "3"
      "\x16\0\0\0" "LWOleControl_OutputNum" "\1\0\0\0" "1"
      "\x09\0\0\0" "SkipBytes" "\1\0\0\0" "0"
      "\x0A\0\0\0" "probe_text" "\4\0\0\0" "kept",
      197);
  const std::vector<uint8_t> stored(form.begin(), form.end());
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(stored, &in), S_OK);
  ASSERT_EQ(probe->Load(in.Get()), S_OK);
  expect_loaded(*probe, "kept", 8, 3, 1);

  ts::ComPtr<IStream> out;
  ASSERT_EQ(ts::create_memory_stream(&out), S_OK);
  ASSERT_EQ(probe->Save(out.Get(), 1), S_OK);
  EXPECT_EQ(ts::stream_bytes(out.Get()), stored);
}

TEST_F(ComponentBase, DamagedStreamsChangeNothing) {
  probe->text = "before";
  const std::vector<std::vector<uint8_t>> bad = {
      {},                                  // no length
      {0xFF, 0xFF, 0xFF, 0x7F},            // a length far beyond any stored form
      {8, 0, 0, 0, 1, 0, 0, 0},            // shorter than its length
      {8, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},  // count without properties
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    ts::ComPtr<IStream> s;
    ASSERT_EQ(ts::create_memory_stream(bad[i], &s), S_OK);
    EXPECT_TRUE(FAILED(probe->Load(s.Get()))) << i;
    EXPECT_EQ(probe->text, "before") << i;
  }
}

}  // namespace
