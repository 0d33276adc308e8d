// The script component over the script program: consent, results against numpy through the
// worksheet adapter, errors that stop further steps, two components taking turns, the private
// folder and quoted paths, the end of the program with the component, and saved properties.
#include "matlab_ctrl.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "compbase/continuations.h"
#include "lwfc/registry_settings.h"
#include "matlab_link.h"
#include "platform/class_table.h"
#include "testsupport/exec_fakes.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"
#include "testsupport/test_collector.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

using octavelink::CMatlabCtrl;

struct Reference {
  int rows = 0, columns = 0;
  std::vector<double> values;
};

std::map<std::string, Reference> numpy_reference() {
  std::map<std::string, Reference> out;
  std::ifstream in(TS_TEST_DATA_DIR "/numpy_reference.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string name;
    Reference r;
    fields >> name >> r.rows >> r.columns;
    for (double v; fields >> v;) r.values.push_back(v);
    out[name] = r;
  }
  return out;
}

using Container = ts::testing::RecordingContainer;

using Slot = ts::testing::DataSlot;

class ScriptComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v octave-cli >/dev/null 2>&1") != 0) TS_SKIP_WITHOUT("octave-cli");
    compbase::reset_posted_continuations();
    allow(true);
    ASSERT_TRUE(factory.Init());
  }
  void TearDown() override { compbase::reset_posted_continuations(); }

  static void allow(bool yes) {
    CRegistry(HKEY_LOCAL_MACHINE, octavelink::SETTINGS_KEY)
        .WriteString(octavelink::SETTINGS_SECTION, "AllowScripts", yes ? "1" : "0");
  }

  ts::ComPtr<ILWObjectExec> make(CMatlabCtrl** ctrl) {
    ts::ComPtr<ILWObjectExec> exec;
    EXPECT_EQ(CoCreateInstance(octavelink::kMatlabClass.clsid, nullptr, CLSCTX_INPROC_SERVER,
                               ILWObjectExec::iid, reinterpret_cast<void**>(&exec)),
              S_OK);
    *ctrl = static_cast<CMatlabCtrl*>(exec.Get());
    (*ctrl)->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    return exec;
  }

  // A component without inputs whose one output "v" goes to `out`, running `script` with `c` as
  // its container.
  ts::ComPtr<ILWObjectExec> make_output_only(CMatlabCtrl** ctrl, Container& c, Slot& out, const std::string& script) {
    auto exec = make(ctrl);
    (*ctrl)->SetExecContainer(&c);
    (*ctrl)->SetInputs(0);
    (*ctrl)->SetOutputName(0, "v");
    (*ctrl)->SetScriptText(script);
    exec->SetOutputQueue(0, &out);
    return exec;
  }

  // A real matrix from column-major values.
  ts::ComPtr<ILWDataType> matrix(int rows, int columns, std::vector<double> values) {
    CLWDataValue v;
    EXPECT_TRUE(factory.CreateRealMatrix(&v, rows, columns));
    double* p = v.Lock();
    for (size_t i = 0; i < values.size(); ++i) p[i] = values[i];
    v.Unlock();
    ts::ComPtr<ILWDataType> out;
    out.Attach(v.Detach());
    return out;
  }

  static void expect_reference(ILWDataType* data, const Reference& want) {
    ASSERT_NE(data, nullptr);
    CLWDataValue v;
    v.Attach(data);
    EXPECT_EQ(v.Rows(), want.rows);
    EXPECT_EQ(v.Columns(), want.columns);
    const double* p = v.Lock();
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < want.values.size(); ++i) EXPECT_DOUBLE_EQ(p[i], want.values[i]) << i;
    v.Unlock();
  }

  // The worksheet's adapter over the component, as an equation evaluates it; null on failure.
  static ts::ComPtr<ITsxComponent2> worksheet_adapter(ILWObjectExec* exec) {
    ts::ComPtr<ITsxComponent2> adapter;
    CLSID tsx{};
    EXPECT_EQ(CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx), S_OK);
    if (FAILED(CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                                reinterpret_cast<void**>(&adapter))) ||
        !adapter || FAILED(adapter->Initialize(exec)))
      return {};
    return adapter;
  }

  // Pumps until the container saw `count` completions or fatal errors.
  static void pump_until(const Container& c, size_t count) {
    for (int i = 0; i < 10000; ++i) {
      size_t seen = 0;
      for (size_t at = 0; (at = c.log.find("complete:", at)) != std::string::npos; ++at) ++seen;
      if (seen >= count) return;
      compbase::run_posted_continuations();
    }
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  CLWDataFactory factory;
  std::vector<std::string> messages;
};

TEST_F(ScriptComponent, NothingStartsWithoutConsent) {
  allow(false);
  CMatlabCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetScriptText("out0 = 1;");
  EXPECT_FALSE(ctrl->link().connected());
  ASSERT_EQ(exec->SetState(0), S_OK);
  EXPECT_FALSE(ctrl->link().connected());
  EXPECT_TRUE(ctrl->error());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("AllowScripts"), std::string::npos);
  EXPECT_EQ(exec->Step(1), E_FAIL);
  EXPECT_EQ(exec->IsStepEnabled(), S_FALSE);
}

// Through the worksheet's adapter the refusal is the region's error, naming the setting and its
// key, instead of the missing answer's "Could not create data to pass back from component".
TEST_F(ScriptComponent, AnEvaluationWithoutConsentNamesTheSetting) {
  allow(false);
  CMatlabCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetScriptText("out0 = in0;");
  const ts::ComPtr<ITsxComponent2> adapter = worksheet_adapter(exec.Get());
  ASSERT_TRUE(adapter);
  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  aMatrix* x = aMatrix::mk(gc, 1, 1, nullptr, nullptr);
  x->data.rvp[0] = 2;
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(x)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Err);
  const std::string text = reinterpret_cast<sError*>(out)->description->data.val;
  EXPECT_NE(text.find("\"AllowScripts\""), std::string::npos) << text;
  EXPECT_NE(text.find("Linkweaver\\MatlabComponent"), std::string::npos) << text;
  EXPECT_FALSE(ctrl->link().connected());
  adapter->Initialize(nullptr);
}

TEST_F(ScriptComponent, AdapterRunsTheScriptAsNumpyDoes) {
  CMatlabCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetInputName(0, "x");
  ctrl->SetOutputName(0, "y");
  ctrl->SetScriptText("y = x' * x + 0.5;");
  const ts::ComPtr<ITsxComponent2> adapter = worksheet_adapter(exec.Get());
  ASSERT_TRUE(adapter);
  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  aMatrix* x = aMatrix::mk(gc, 3, 2, nullptr, nullptr);
  const double xs[] = {1, 3, 5, 2, 4, 6.5};
  for (int i = 0; i < 6; ++i) x->data.rvp[i] = xs[i];
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(x)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Mat) << (out->type == Err
                                    ? reinterpret_cast<sError*>(out)->description->data.val
                                    : "");
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  const Reference want = numpy_reference().at("y");
  ASSERT_EQ(m->data.dims[0], want.rows);
  ASSERT_EQ(m->data.dims[1], want.columns);
  for (int c = 0; c < want.columns; ++c)
    for (int r = 0; r < want.rows; ++r)
      EXPECT_DOUBLE_EQ(m->data.rvp[r + c * m->_anr], want.values[r + c * want.rows]);

  // Unwrapped: the same numbers, no unit given.
  ASSERT_EQ(adapter->EvalUnwrapped(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->type, Err);
  const sMatrix* u = out->type == APair
                         ? reinterpret_cast<const sMatrix*>(reinterpret_cast<sPair*>(out)->_first)
                         : reinterpret_cast<const sMatrix*>(out);
  ASSERT_EQ(u->type, Mat);
  EXPECT_DOUBLE_EQ(u->data.rvp[1 + u->_anr], want.values[3]);

  // A script error comes back as the error value; the program keeps running.
  ctrl->SetScriptText("error('custom failure');");
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_EQ(out->type, Err);
  EXPECT_NE(std::string(reinterpret_cast<sError*>(out)->description->data.val)
                .find("custom failure"),
            std::string::npos);
  EXPECT_TRUE(ctrl->link().connected());
  adapter->Initialize(nullptr);
}

TEST_F(ScriptComponent, TwoComponentsTakeTurnsAndAnErrorStopsFurtherSteps) {
  CMatlabCtrl* a = nullptr;
  CMatlabCtrl* b = nullptr;
  auto ea = make(&a);
  auto eb = make(&b);
  Container ca, cb;
  a->SetExecContainer(&ca);
  b->SetExecContainer(&cb);
  // a: two inputs, two outputs; b: no input.
  a->SetInputs(2);
  a->SetOutputs(2);
  a->SetInputName(0, "x");
  a->SetInputName(1, "w");
  a->SetOutputName(0, "z");
  a->SetOutputName(1, "s");
  a->SetScriptText("z = w * x ./ 2;\ns = sum(x .^ 2, 1);");
  b->SetInputs(0);
  b->SetOutputName(0, "q");
  b->SetScriptText("q = 1:3;");
  Slot ax, aw, az, as, bq;
  az.output = as.output = bq.output = true;
  ax.held = matrix(3, 2, {1, 3, 5, 2, 4, 6.5});
  aw.held = matrix(1, 3, {2, -1, 0.25});
  ASSERT_EQ(ea->SetInputQueue(0, &ax), S_OK);
  ASSERT_EQ(ea->SetInputQueue(1, &aw), S_OK);
  ASSERT_EQ(ea->SetOutputQueue(0, &az), S_OK);
  ASSERT_EQ(ea->SetOutputQueue(1, &as), S_OK);
  ASSERT_EQ(eb->SetOutputQueue(0, &bq), S_OK);
  ASSERT_EQ(ea->SetState(0), S_OK);
  ASSERT_EQ(eb->SetState(0), S_OK);
  EXPECT_EQ(ea->IsStepEnabled(), S_OK);
  ASSERT_EQ(ea->Step(11), S_OK);
  ASSERT_EQ(eb->Step(22), S_OK);
  EXPECT_EQ(octavelink::MatlabLink::queue_length(), 2u);
  // b waits until a's step is complete.
  pump_until(ca, 1);
  EXPECT_EQ(ca.log, "complete:11;");
  EXPECT_EQ(cb.log, "");
  pump_until(cb, 1);
  EXPECT_EQ(cb.log, "complete:22;");
  EXPECT_EQ(octavelink::MatlabLink::queue_length(), 0u);
  const auto want = numpy_reference();
  expect_reference(az.held.Get(), want.at("z"));
  expect_reference(as.held.Get(), want.at("s"));
  expect_reference(bq.held.Get(), {1, 3, {1, 2, 3}});

  // An error in the script: a fatal error, a stop request, and no further step.
  b->SetScriptText("q = undefined_thing + 1;");
  bq.held.Reset();
  ASSERT_EQ(eb->Step(23), S_OK);
  pump_until(cb, 2);
  EXPECT_NE(cb.log.find("fatal:Error in the MATLAB component:\n"), std::string::npos) << cb.log;
  EXPECT_NE(cb.log.find("undefined"), std::string::npos) << cb.log;
  EXPECT_NE(cb.log.find("request:2;complete:23;"), std::string::npos) << cb.log;
  EXPECT_FALSE(bq.held);
  EXPECT_EQ(eb->Step(24), E_FAIL);
  EXPECT_EQ(eb->IsStepEnabled(), S_FALSE);
  a->SetExecContainer(nullptr);
  b->SetExecContainer(nullptr);
}

TEST_F(ScriptComponent, PrivateFolderQuotedPathsAndTheProgramEndsWithTheComponent) {
  // A temporary folder whose name needs quoting, one per process: the whole-program runs of this
  // program go on side by side, and each removes its folder at the end.
  const std::string base =
      std::filesystem::temp_directory_path() / ("ts script it's here " + std::to_string(::getpid()));
  std::filesystem::create_directories(base);
  std::string folder;
  pid_t pid = -1;
  {
    const ts::testing::ScopedEnv tmpdir("TMPDIR", base);
    CMatlabCtrl* ctrl = nullptr;
    Container c;
    Slot out;
    auto exec = make_output_only(&ctrl, c, out, "v = 42;");
    ASSERT_EQ(exec->SetState(0), S_OK);
    ASSERT_TRUE(ctrl->link().connected()) << (messages.empty() ? "" : messages[0]);
    folder = ctrl->link().folder();
    pid = ctrl->link().process_id();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.rfind(base, 0), 0u);
    ASSERT_EQ(exec->Step(5), S_OK);
    pump_until(c, 1);
    expect_reference(out.held.Get(), {1, 1, {42}});
    ctrl->SetExecContainer(nullptr);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_NE(::kill(pid, 0), 0);  // ended and reaped
  std::filesystem::remove_all(base);
}

// What the control's face drew: the figure's pixels, or nothing.
struct FaceCanvas final : ILWCanvas {
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t) override {}
  bool Picture(const LWRect&, const uint8_t* rgbx, int32_t w, int32_t h) override {
    width = w;
    height = h;
    for (int64_t k = 0; k < int64_t{w} * h; ++k)
      if (rgbx[4 * k] > 200 && rgbx[4 * k + 1] < 80 && rgbx[4 * k + 2] < 80) ++red;
    return true;
  }
  int32_t width = 0, height = 0;
  int red = 0;
};

// A script that plots: its figure becomes the face, at the figure's size; a later run without a
// figure keeps it.
TEST_F(ScriptComponent, TheFigureShowsOnTheFace) {
  CMatlabCtrl* ctrl = nullptr;
  Container c;
  Slot out;
  auto exec = make_output_only(&ctrl, c, out, "figure('visible','off'); plot(1:10, 'r', 'linewidth', 4); v = 1;");
  const LWRect bounds{0, 0, 266, 200};
  FaceCanvas before;
  ASSERT_EQ(ctrl->Draw(&before, &bounds), S_OK);
  EXPECT_EQ(before.width, 0) << "a figure before any ran";
  ASSERT_EQ(exec->SetState(0), S_OK);
  ASSERT_EQ(exec->Step(1), S_OK);
  pump_until(c, 1);
  ASSERT_FALSE(ctrl->figure().empty()) << (messages.empty() ? "no figure came back" : messages[0]);
  LWSize size{};
  ASSERT_EQ(ctrl->GetExtent(&size), S_OK);
  EXPECT_EQ(size.cx, 266);
  EXPECT_EQ(size.cy, 200);
  FaceCanvas shown;
  ASSERT_EQ(ctrl->Draw(&shown, &bounds), S_OK);
  EXPECT_GT(shown.width, 0);
  EXPECT_GT(shown.red, 50) << "the red line is not on the face";

  // Bytes that are no picture leave the figure as it was.
  const std::vector<uint8_t> kept = ctrl->figure();
  ctrl->set_figure({'n', 'o'});
  EXPECT_EQ(ctrl->figure(), kept);
  ctrl->SetExecContainer(nullptr);
}

TEST_F(ScriptComponent, PortsNamesAndScriptAreSaved) {
  CMatlabCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetInputs(5);  // refused, still marked modified
  EXPECT_EQ(ctrl->GetInputs(), 1);
  ctrl->SetInputs(3);
  ctrl->SetOutputs(0);
  ctrl->SetScriptText("a = b';");
  EXPECT_TRUE(ctrl->SetInputName(7, "last"));
  EXPECT_FALSE(ctrl->SetInputName(8, "no"));
  EXPECT_FALSE(ctrl->SetOutputName(-1, "no"));
  ts::ComPtr<IStream> s;
  ASSERT_EQ(ts::create_memory_stream(&s), S_OK);
  ASSERT_EQ(ctrl->Save(s.Get(), 1), S_OK);

  CMatlabCtrl* other = nullptr;
  auto again = make(&other);
  ts::ComPtr<IStream> back;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(s.Get()), &back), S_OK);
  ASSERT_EQ(other->Load(back.Get()), S_OK);
  EXPECT_EQ(other->script(), "a = b';");
  EXPECT_EQ(other->input_name(7), "last");
  EXPECT_EQ(other->output_name(3), "out3");
  EXPECT_EQ(other->GetInputs(), 3);
  EXPECT_EQ(other->GetOutputs(), 0);
  // No program was started for any of this.
  EXPECT_FALSE(other->link().connected());
}

}  // namespace
