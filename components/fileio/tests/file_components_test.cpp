// The file read and write components stepped by the worksheet adapter: a file pulled into a
// matrix and followed while it changes, failures shown with the file's message, the shared
// properties, the stored form of old and new versions, overwriting, and the class rows.
#include <gtest/gtest.h>

#include <map>

#include "platform/stream.h"

#include "file_test_support.h"
#include "compbase/step_messages.h"
#include "fileio/file_components.h"
#include "fileio/file_messages.h"
#include "host_fixture.h"
#include "platform/class_table.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "values/engine_callback.h"
#include "values/views.h"
#include "testsupport/window_services.h"
#include "fileio/file_dialog.h"

namespace {

using fileio::CFileIOReadCtrl;
using fileio::CFileIOWriteCtrl;

std::string error_text(const sAnyval* v) {
  if (v == nullptr || v->type != Err) return "<no error>";
  const auto* e = reinterpret_cast<const sError*>(v);
  return e->description != nullptr ? e->description->data.val : "";
}

std::vector<double> cells(const sAnyval* v) {
  if (v == nullptr || v->type != Mat) return {};
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  std::vector<double> out;
  for (int c = 0; c < m->data.dims[1]; ++c)
    for (int r = 0; r < m->data.dims[0]; ++r) out.push_back(m->data.rvp[r + c * m->_anr]);
  return out;
}

class FileComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    ctx = {gc, &engine};
  }
  ts::ComPtr<ITsxComponent2> adapter_for(IUnknown* component) {
    CLSID tsx{};
    EXPECT_EQ(CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx), S_OK);
    ts::ComPtr<ITsxComponent2> adapter;
    EXPECT_EQ(CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                               reinterpret_cast<void**>(&adapter)),
              S_OK);
    EXPECT_EQ(adapter->Initialize(component), S_OK);
    return adapter;
  }
  template <class Control>
  ts::ComPtr<ILWObjectExec> make(Control** control) {
    auto* c = new Control;
    ts::ComPtr<ILWObjectExec> exec;
    EXPECT_EQ(c->QueryInterface(ILWObjectExec::iid, reinterpret_cast<void**>(&exec)), S_OK);
    c->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    *control = c;
    return exec;
  }
  sAnyval* eval(ITsxComponent2* adapter, sAnyval* input = nullptr) {
    sAnyval* in[1] = {input};
    sAnyval* out = nullptr;
    EXPECT_EQ(adapter->Eval(&ctx, input != nullptr ? 1 : 0, input != nullptr ? in : nullptr, &out), S_OK);
    return out;
  }
  static std::map<std::string, std::string> saved(CLWOleControl* control) {
    ts::ComPtr<IStream> s;
    EXPECT_EQ(ts::create_memory_stream(&s), S_OK);
    EXPECT_EQ(control->Save(s.Get(), 1), S_OK);
    const auto bytes = ts::stream_bytes(s.Get());
    CPropExchange px(false);
    EXPECT_TRUE(CPropExchange::Load(std::span(bytes).subspan(4), px));
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : px.properties()) out.emplace(name, value);
    return out;
  }
  static HRESULT load(CLWOleControl* control, const CPropExchange& stored) {
    const auto bytes = stored.Save();
    const auto size = static_cast<uint32_t>(bytes.size());
    std::vector<uint8_t> framed = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                                   static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
    framed.insert(framed.end(), bytes.begin(), bytes.end());
    ts::ComPtr<IStream> s;
    EXPECT_EQ(ts::create_memory_stream(framed, &s), S_OK);
    return control->Load(s.Get());
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  fileio_test::TempFolder dir;
  ItsAllocator* gc = nullptr;
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{};
  std::vector<std::string> messages;
};

// The face: the component's picture above its file's name, sized to both at first; a name
// too long for the face ends in an ellipsis inside it; the read and the write component's
// pictures differ (the arrow leaves or enters the page).
TEST_F(FileComponents, TheFaceShowsThePictureAboveTheFilesName) {
  struct Canvas final : ILWCanvas {
    void FillRect(const LWRect&, uint32_t) override {}
    void FrameRect(const LWRect&, uint32_t) override {}
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t) override { lines.push_back({x0, y0, x1, y1}); }
    void Text(int32_t x, int32_t y, const char* text, uint32_t) override { texts.push_back({x, y, text}); }
    struct Drawn {
      int32_t x, y;
      std::string text;
    };
    std::vector<LWRect> lines;
    std::vector<Drawn> texts;
  };
  CFileIOReadCtrl* reader = nullptr;
  auto exec = make(&reader);
  LWSize size{};
  ASSERT_EQ(reader->GetExtent(&size), S_OK);
  const LWRect natural = reader->face().NaturalRect();
  EXPECT_EQ(size.cx, natural.right);
  EXPECT_EQ(size.cy, natural.bottom);
  const LWRect at{0, 0, size.cx, size.cy};
  Canvas empty;
  ASSERT_EQ(reader->Draw(&empty, &at), S_OK);
  ASSERT_EQ(empty.texts.size(), 1u);
  EXPECT_EQ(empty.texts[0].text, fileio::kNoFileCaption);
  ASSERT_FALSE(empty.lines.empty());
  for (const LWRect& line : empty.lines) EXPECT_LT(std::max(line.top, line.bottom), empty.texts[0].y);

  // A longer name gets a smaller font and shows whole; one too long even at the smallest
  // font ends in an ellipsis.
  const std::string longer = "/data/measurements/first/file.csv";
  ASSERT_EQ(reader->SetProperty("FileName", longer.c_str()), S_OK);
  Canvas named;
  ASSERT_EQ(reader->Draw(&named, &at), S_OK);
  ASSERT_EQ(named.texts.size(), 1u);
  EXPECT_EQ(named.texts[0].text, longer);
  EXPECT_LT(reader->face().caption_font().height, 16);
  const std::string longest = "/" + std::string(200, 'x') + ".csv";
  ASSERT_EQ(reader->SetProperty("FileName", longest.c_str()), S_OK);
  Canvas cut;
  ASSERT_EQ(reader->Draw(&cut, &at), S_OK);
  ASSERT_EQ(cut.texts.size(), 1u);
  const std::string& shown = cut.texts[0].text;
  ASSERT_GT(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LT(shown.size(), longest.size());
  EXPECT_GE(cut.texts[0].x, 0);

  CFileIOWriteCtrl* writer = nullptr;
  auto write_exec = make(&writer);
  Canvas written;
  ASSERT_EQ(writer->Draw(&written, &at), S_OK);
  ASSERT_EQ(written.lines.size(), empty.lines.size());
  bool differ = false;
  for (size_t i = 0; i < written.lines.size(); ++i)
    differ = differ || written.lines[i].left != empty.lines[i].left || written.lines[i].right != empty.lines[i].right;
  EXPECT_TRUE(differ);
}

TEST_F(FileComponents, ReadComponentFollowsItsFileAndKeepsItsLastGoodValueOnEachFailure) {
  CFileIOReadCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetDocumentPath(dir.path().c_str());
  ctrl->filter().format_type = 21;
  ctrl->filter().decimal_comma = false;
  ASSERT_EQ(ctrl->SetProperty("FileName", dir.write("data.csv", "1,2\n3,4\n").c_str()), S_OK);
  EXPECT_EQ(ctrl->caption(), "data.csv");
  auto adapter = adapter_for(exec.Get());

  sAnyval* out = eval(adapter.Get());
  EXPECT_EQ(cells(out), (std::vector<double>{1, 3, 2, 4})) << error_text(out);
  // A changed file shows on the next step.
  dir.write("data.csv", "5,6,7\n");
  out = eval(adapter.Get());
  EXPECT_EQ(cells(out), (std::vector<double>{5, 6, 7})) << error_text(out);

  // Each failure passes on the last good value; its message goes with the step's result (the
  // adapter keeps it for whoever shows the result), not into a message box.
  ts::ComPtr<ITsxStepMessage> step_messages;
  ASSERT_EQ(adapter.QueryInterface(step_messages), S_OK);
  std::string said;
  EXPECT_EQ(step_messages->GetStepMessage(&said), S_FALSE);
  struct Case {
    std::string bytes;
    bool remove;
    const char* shown;
  } const cases[] = {
      {std::string("5,6\0\0", 5), false, "is damaged"},
      {"", false, "has no rows or no columns"},
      {"", true, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.remove) std::filesystem::remove(dir.file("data.csv"));
    else dir.write("data.csv", c.bytes);
    messages.clear();
    out = eval(adapter.Get());
    EXPECT_EQ(cells(out), (std::vector<double>{5, 6, 7})) << error_text(out);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(step_messages->GetStepMessage(&said), S_OK);
    EXPECT_NE(said.find(c.shown), std::string::npos) << said;
    EXPECT_NE(said.find("data.csv"), std::string::npos) << said;
  }
  dir.write("data.csv", "8,9\n");
  EXPECT_EQ(cells(eval(adapter.Get())), (std::vector<double>{8, 9}));
  EXPECT_EQ(step_messages->GetStepMessage(&said), S_FALSE);
  adapter->Initialize(nullptr);
}

TEST_F(FileComponents, ReadComponentFailsWithoutAGoodValueOfTheSameSource) {
  CFileIOReadCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetDocumentPath(dir.path().c_str());
  ctrl->filter().format_type = 21;
  ctrl->filter().decimal_comma = false;
  auto adapter = adapter_for(exec.Get());

  // Never read: the failure is the step's error.
  ASSERT_EQ(ctrl->SetProperty("FileName", dir.write("a.csv", std::string("1\0", 2)).c_str()), S_OK);
  sAnyval* out = eval(adapter.Get());
  EXPECT_NE(error_text(out).find("is damaged"), std::string::npos) << error_text(out);

  // A good read of one file, then another file or range that fails: never the old values.
  ASSERT_EQ(ctrl->SetProperty("FileName", dir.write("b.csv", "1,2\n").c_str()), S_OK);
  EXPECT_EQ(cells(eval(adapter.Get())), (std::vector<double>{1, 2}));
  ASSERT_EQ(ctrl->SetProperty("FileName", dir.file("missing.csv").c_str()), S_OK);
  out = eval(adapter.Get());
  EXPECT_NE(error_text(out).find("missing.csv"), std::string::npos) << error_text(out);
  ASSERT_EQ(ctrl->SetProperty("FileName", dir.file("b.csv").c_str()), S_OK);
  EXPECT_EQ(cells(eval(adapter.Get())), (std::vector<double>{1, 2}));
  ctrl->filter().format_type = 1;
  std::filesystem::remove(dir.file("b.csv"));
  out = eval(adapter.Get());
  EXPECT_NE(error_text(out).find("b.csv"), std::string::npos) << error_text(out);
  adapter->Initialize(nullptr);
}

TEST_F(FileComponents, SharedProperties) {
  CFileIOReadCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  std::string value;
  ASSERT_EQ(ctrl->GetProperty("Inputs", &value), S_OK);
  EXPECT_EQ(value, "0");
  EXPECT_EQ(ctrl->SetProperty("Inputs", "3"), S_OK);
  ASSERT_EQ(ctrl->GetProperty("Inputs", &value), S_OK);
  EXPECT_EQ(value, "0");
  EXPECT_EQ(ctrl->caption(), fileio::kNoFileCaption);

  // With no file chosen the step is not enabled.
  EXPECT_EQ(exec->IsStepEnabled(), S_FALSE);
  ASSERT_EQ(ctrl->SetProperty("FileName", dir.write("x.csv", "1\n").c_str()), S_OK);
  EXPECT_EQ(ctrl->SetProperty("FilterType", "40"), S_OK);
  EXPECT_EQ(ctrl->SetProperty("FilterType", "forty"), DISP_E_TYPEMISMATCH);
  auto adapter = adapter_for(exec.Get());
  EXPECT_NE(error_text(eval(adapter.Get())).find("Unknown Format"), std::string::npos);

  EXPECT_EQ(ctrl->SetProperty("Outputs", "2"), S_OK);
  ASSERT_EQ(ctrl->GetProperty("Outputs", &value), S_OK);
  EXPECT_EQ(value, "1");
  EXPECT_EQ(ctrl->SetProperty("Outputs", "0"), S_OK);
  ASSERT_EQ(ctrl->GetProperty("Outputs", &value), S_OK);
  EXPECT_EQ(value, "0");
  int32_t inputs = -1, outputs = -1;
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 0);

  // The relative-name option decides what the caption shows.
  ctrl->SetDocumentPath(dir.path().c_str());
  EXPECT_EQ(ctrl->caption(), "x.csv");
  ctrl->filter().relative_name = false;
  ctrl->SetDocumentPath(dir.path().c_str());
  EXPECT_EQ(ctrl->caption(), dir.file("x.csv"));
  adapter->Initialize(nullptr);
}

TEST_F(FileComponents, StoredFormOfNewAndOldVersions) {
  CFileIOReadCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetDocumentPath(dir.path().c_str());
  ctrl->filter().file_name = dir.file("sub/d.csv");
  ctrl->filter().format_type = 21;
  ctrl->filter().data_range = "B2:C9";
  const auto props = saved(ctrl);
  // Not in a worksheet: the component's version is 9.2, the file part's 11.0.
  EXPECT_EQ(props.at("_Version"), std::to_string((9 << 16) | 2));
  EXPECT_EQ(props.at("_FileIOVersion"), std::to_string(11 << 16));
  EXPECT_EQ(props.at("StartRow"), "2");
  EXPECT_EQ(props.at("EndCol"), "3");
  EXPECT_EQ(props.at("DataRange"), "B2:C9");
  // Below the document's folder the rest of the path is kept as it is.
  EXPECT_EQ(props.at("_FileFilterFileName"), "sub/d.csv");

  CPropExchange stored(false);
  for (const auto& [name, value] : props) {
    std::string v = value;
    stored.PX_String(name.c_str(), v);
  }
  CFileIOReadCtrl* back = nullptr;
  auto back_exec = make(&back);
  back->SetDocumentPath(dir.path().c_str());
  ASSERT_EQ(load(back, stored), S_OK);
  EXPECT_EQ(back->filter().data_range, "B2:C9");
  EXPECT_EQ(back->filter().file_name, dir.file("sub/d.csv"));
  EXPECT_EQ(back->caption(), "sub/d.csv");
  EXPECT_EQ(back->style(), 8);

  // Version 1.0 stored no data range: the four numbers give it.
  CPropExchange old(false);
  std::string one = std::to_string(1 << 16), start_row = "2", end_row = "3", start_col = "1", end_col = "-1";
  old.PX_String("_Version", one);
  old.PX_String("_FileIOVersion", one);
  old.PX_String("StartRow", start_row);
  old.PX_String("EndRow", end_row);
  old.PX_String("StartCol", start_col);
  old.PX_String("EndCol", end_col);
  CFileIOReadCtrl* older = nullptr;
  auto older_exec = make(&older);
  ASSERT_EQ(load(older, old), S_OK);
  EXPECT_EQ(older->filter().data_range, "A2:3");
  EXPECT_EQ(older->loaded_version(), 1u << 16);
}

TEST_F(FileComponents, VersionsFollowTheHost) {
  struct Case {
    CLSID host;
    uint32_t generation;
    int32_t version, own_version;
    bool data_range;
  } const cases[] = {
      {CLSID_TsryContainer, 30800, 1 << 16, 1 << 16, false},
      {CLSID_TsryContainer, 31000, (9 << 16) | 2, 11 << 16, true},
      {CLSID_TsryContainer, 31100, 11 << 16, 11 << 16, true},
      {CLSID_LinkweaverContainer, 31100, (9 << 16) | 2, 11 << 16, true},
  };
  for (const Case& c : cases) {
    FakeSite site;
    site.host_class = c.host;
    site.with_exec = false;
    site.with_file_version = true;
    site.file_version = c.generation;
    CFileIOWriteCtrl* ctrl = nullptr;
    auto exec = make(&ctrl);
    ASSERT_EQ(ctrl->SetContainerSite(&site), S_OK);
    ctrl->filter().data_range = "B3:C";
    const auto props = saved(ctrl);
    EXPECT_EQ(props.at("_Version"), std::to_string(c.version)) << c.generation;
    EXPECT_EQ(props.at("_FileIOVersion"), std::to_string(c.own_version)) << c.generation;
    EXPECT_EQ(props.count("DataRange"), c.data_range ? 1u : 0u) << c.generation;
    EXPECT_EQ(props.at("OverWrite"), "1");
    EXPECT_EQ(props.at("StartRow"), "3");
    EXPECT_EQ(props.at("StartCol"), "2");
    EXPECT_EQ(props.at("EndCol"), "3");
    // Loading what an old host stored rebuilds the range from the four numbers.
    CPropExchange stored(false);
    for (const auto& [name, value] : props) {
      std::string v = value;
      stored.PX_String(name.c_str(), v);
    }
    CFileIOWriteCtrl* back = nullptr;
    auto back_exec = make(&back);
    ASSERT_EQ(load(back, stored), S_OK);
    EXPECT_EQ(back->filter().data_range, "B3:C") << c.generation;
    EXPECT_EQ(ctrl->ShowPageHelp(), S_OK);
    exec.Reset();
  }
}

TEST_F(FileComponents, WriteComponentMenuInTheWorksheet) {
  FakeSite site;  // running, in the worksheet
  CFileIOWriteCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ASSERT_EQ(ctrl->SetContainerSite(&site), S_OK);
  LWMenu menu;
  ASSERT_EQ(ctrl->QueryContextMenu(&menu, 0, 100, 200, 0), S_OK);
  ASSERT_FALSE(menu.empty());
  const auto& items = menu.back().items.empty() ? menu : menu.back().items;
  std::map<std::string, LWMenuItem> by_text;
  for (const LWMenuItem& item : items) by_text[item.text] = item;
  ASSERT_EQ(by_text.count("Overwrite Without Asking"), 1u);
  EXPECT_FALSE(by_text["Overwrite Without Asking"].enabled);  // not in the worksheet
  EXPECT_TRUE(by_text["Overwrite Without Asking"].checked);
  ASSERT_EQ(by_text.count("Add Output"), 1u);
  ASSERT_EQ(by_text.count("Remove Output"), 1u);
  EXPECT_TRUE(by_text["Add Output"].enabled);
  EXPECT_FALSE(by_text["Remove Output"].enabled);
  // Adding twice gives one output; removing twice none.
  LWCommandInfo add;
  add.command = by_text["Add Output"].id - 100;
  LWCommandInfo remove;
  remove.command = by_text["Remove Output"].id - 100;
  int32_t inputs = 0, outputs = 0;
  for (int k = 0; k < 2; ++k) ctrl->InvokeCommand(&add);
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 1);
  for (int k = 0; k < 2; ++k) ctrl->InvokeCommand(&remove);
  exec->GetPortCounts(&inputs, &outputs);
  EXPECT_EQ(outputs, 0);
}

TEST_F(FileComponents, WriteComponentWritesAndAsksBeforeReplacing) {
  CFileIOWriteCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->SetDocumentPath(dir.path().c_str());
  ctrl->filter().format_type = 21;
  ctrl->filter().decimal_comma = false;
  ASSERT_EQ(ctrl->SetProperty("FileName", "out.csv"), S_OK);
  auto adapter = adapter_for(exec.Get());
  aMatrix* x = aMatrix::mk(gc, 2, 2, nullptr, nullptr);
  const double xs[] = {1, 2, 3.5, 4};
  for (int i = 0; i < 4; ++i) x->data.rvp[i] = xs[i];
  auto* input = reinterpret_cast<sAnyval*>(x);
  EXPECT_EQ(error_text(eval(adapter.Get(), input)), "<no error>");
  EXPECT_EQ(dir.read("out.csv"), "1,3.5\n2,4\n");

  // Asked before replacing: No keeps the file (the value still passes on), Yes replaces it.
  ASSERT_EQ(ctrl->SetProperty("Outputs", "1"), S_OK);
  std::vector<std::string> asked;
  bool answer = false;
  // The window program's question box, offered at the component's site.
  const auto site = ts::make_com<ts::testing::ServiceSite>();
  site->offer(fileio::FileDialogs{{}, [&](const std::string& q) {
                                    asked.push_back(q);
                                    return answer;
                                  }});
  ASSERT_EQ(ctrl->SetContainerSite(site.Get()), S_OK);
  LWMenu menu;
  ASSERT_EQ(ctrl->QueryContextMenu(&menu, 0, 100, 200, 0), S_OK);
  LWCommandInfo toggle;
  toggle.command = 0;  // the first command: overwrite without asking
  ASSERT_EQ(ctrl->InvokeCommand(&toggle), S_OK);
  ASSERT_FALSE(ctrl->overwrite());
  x->data.rvp[0] = 9;
  EXPECT_EQ(cells(eval(adapter.Get(), input)), (std::vector<double>{9, 2, 3.5, 4}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "The file out.csv exists already. Do you want to replace it?");
  EXPECT_EQ(dir.read("out.csv"), "1,3.5\n2,4\n");
  answer = true;
  eval(adapter.Get(), input);
  EXPECT_EQ(dir.read("out.csv"), "9,3.5\n2,4\n");

  // A write that fails stops with the file's message.
  ASSERT_EQ(ctrl->SetProperty("FileName", "/proc/none/out.csv"), S_OK);
  EXPECT_NE(error_text(eval(adapter.Get(), input)).find("could not be created"), std::string::npos);
  adapter->Initialize(nullptr);
  ctrl->SetContainerSite(nullptr);
}

TEST_F(FileComponents, PropertyPagesEditTheFilterAndApplyIt) {
  CFileIOReadCtrl* ctrl = nullptr;
  auto exec = make(&ctrl);
  ctrl->filter().file_name = "/a/b.csv";
  ctrl->filter().format_type = 21;
  std::vector<std::string> titles;
  ASSERT_EQ(ctrl->AddPages(
                [](const LWPageInfo& page, void* data) {
                  static_cast<std::vector<std::string>*>(data)->push_back(page.title);
                  return true;
                },
                &titles),
            S_OK);
  EXPECT_EQ(titles, (std::vector<std::string>{"General", "Data Range"}));
  std::string value;
  ASSERT_EQ(ctrl->GetProperty("Page.FileName", &value), S_OK);
  EXPECT_EQ(value, "/a/b.csv");
  ASSERT_EQ(ctrl->SetProperty("Page.Format", "1"), S_OK);  // the MAT entry
  ASSERT_EQ(ctrl->SetProperty("Page.StartRow", "3"), S_OK);
  ASSERT_EQ(ctrl->SetProperty("Page.ToLastColumn", "0"), S_OK);
  ASSERT_EQ(ctrl->SetProperty("Page.EndColumn", "4"), S_OK);
  EXPECT_EQ(ctrl->SetProperty("Page.EndColumn", "10001"), DISP_E_TYPEMISMATCH);
  // Nothing reaches the component before the pages are applied.
  EXPECT_EQ(ctrl->filter().format_type, 21u);
  ASSERT_EQ(ctrl->ApplyPages(), S_OK);
  EXPECT_EQ(ctrl->filter().format_type, 2u);
  EXPECT_EQ(ctrl->filter().data_range, "A3:D");
  EXPECT_EQ(ctrl->caption(), "/a/b.csv");
}

TEST_F(FileComponents, ClassRowsMakeBothComponents) {
  for (const auto& row : fileio::file_component_rows().first(2)) {
    ts::ComPtr<ILWObjectExec> exec;
    ASSERT_EQ(CoCreateInstance(row.clsid, nullptr, CLSCTX_INPROC_SERVER, ILWObjectExec::iid,
                               reinterpret_cast<void**>(&exec)),
              S_OK)
        << row.prog_id;
    int32_t inputs = -1, outputs = -1;
    exec->GetPortCounts(&inputs, &outputs);
    const bool read = row.clsid == fileio::kFileIOReadClass.clsid;
    EXPECT_EQ(inputs, read ? 0 : 1) << row.prog_id;
    EXPECT_EQ(outputs, read ? 1 : 0) << row.prog_id;
  }
  // The wizards by their ProgIDs.
  for (const char16_t* prog_id : {u"Loomwork.FileIO.Wizard", u"Loomwork.FileInput.Wizard", u"Loomwork.FileOutput.Wizard"}) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(prog_id, &clsid), S_OK);
    ts::ComPtr<ILWWizard> wizard;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ILWWizard::iid, reinterpret_cast<void**>(&wizard)), S_OK);
  }
}

}  // namespace
