// User components: a scripted component exported and registered, then inserted into a worksheet
// by its own ProgID through the helper, calculated by its script, saved and reopened; the buddy
// it was exported with comes back from the file; and the helper's operations on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "formcontrols/form_ids.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/hex_text.h"
#include "lwfc/persist_stream.h"
#include "lwfc/registry_settings.h"
#include "lwfc/uc_helper.h"
#include "platform/class_table.h"
#include "platform/stream.h"
#include "script_ctrl.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_home.h"
#include "tsmfile/registration.h"
#include "tsscript/script_ids.h"
#include "tsscript/script_record.h"

namespace {

const char* const kTripler = "function ObjEvent_Exec(i, o) { o.Item(0).Value = 3 * i.Item(0).Value; }";

tsscript::CTSScriptCtrl* scripted_control_of(IUnknown* control) {
  ts::ComPtr<ITsxComponent2> c;
  if (control == nullptr || FAILED(control->QueryInterface(ITsxComponent2::iid, reinterpret_cast<void**>(&c))))
    return nullptr;
  return static_cast<tsscript::CTSScriptCtrl*>(c.Get());
}

tsscript::CTSUserComp* user_comp_of(IUnknown* control) {
  return dynamic_cast<tsscript::CTSUserComp*>(scripted_control_of(control));
}

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UserComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    CRegistry(HKEY_LOCAL_MACHINE, tsscript::SETTINGS_KEY).WriteString(tsscript::SETTINGS_SECTION, "AllowScripts", "1");
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
    dir = std::filesystem::path(home_.path()) / "components";
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }

  // A scripted control "Obj" with the script and ports (released with the item).
  std::unique_ptr<CLWItem> scripted(const std::string& script, int inputs, int outputs) {
    std::unique_ptr<CLWItem> item(CLWItem::host_control(tsscript::kTSScriptClass.prog_id));
    tsscript::CTSScriptCtrl* ctrl = item ? scripted_control_of(item->control()) : nullptr;
    if (ctrl == nullptr) return nullptr;
    ctrl->set_message_sink([](const std::string&) {});
    ctrl->object_item().set_name("Obj");
    ctrl->object_item().set_script(script);
    ctrl->SetPorts(inputs, outputs);
    return item;
  }
  // Exports a scripted control as the registered user component `name`; its file's head.
  CTSMFile exported(const std::string& name, const std::string& script, const std::string& password,
                    IUnknown* buddy = nullptr) {
    auto item = scripted(script, 1, 1);
    tsscript::CTSScriptCtrl* ctrl = item ? scripted_control_of(item->control()) : nullptr;
    CTSMFile head;
    if (ctrl == nullptr) {
      ADD_FAILURE() << "no scripted control";
      return head;
    }
    if (buddy != nullptr) {
      ts::ComPtr<ILWBuddyObject> face;
      EXPECT_EQ(item->control()->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&face)), S_OK);
      EXPECT_EQ(face->SetBuddyObject(buddy), S_OK);
    }
    std::string why;
    const std::string path = (dir / (name + ".tsm")).string();
    EXPECT_TRUE(ctrl->ExportComponent(name, path, password, why)) << why;
    EXPECT_TRUE(head.read_file(path, why)) << why;
    return head;
  }

  eqRegion* math(int y, const std::string& text) { return sheet_testing::add_equation(*doc, y, text); }
  void reopen() {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, kWriterGenerations[std::size(kWriterGenerations) - 1]);
    file->Rewind();
    doc = std::make_unique<docDocument>(true, &framework);
    doc->read(*file, nullptr);
    doc->Recalculate();
  }
  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
  std::filesystem::path dir;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(UserComponent, InsertedByItsProgIdItCalculatesThroughItsScriptAndSurvivesSaving) {
  const CTSMFile head = exported("Tripler", kTripler, "pw");
  ASSERT_TRUE(CLWItem::is_user_component("Tessary.Tripler"));
  ASSERT_TRUE(CLWItem::is_user_component(ts::format_guid(head.clsid).c_str()));
  EXPECT_FALSE(CLWItem::is_user_component(tsscript::kTSScriptClass.prog_id));

  CLWItem* item = make_component_item(nullptr, "Tessary.Tripler", {10, 20});
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->hosts_control());
  tsscript::CTSUserComp* user = user_comp_of(item->control());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->component_class, head.clsid);
  EXPECT_EQ(user->object_item().script(), kTripler);
  EXPECT_EQ(item->inputs(), 1);
  EXPECT_EQ(item->outputs(), 1);
  EXPECT_EQ(item->placed().left(), 10);
  EXPECT_EQ(item->placed().top(), 20);
  // The item keeps the generic control's class, so that the worksheet opens where the
  // component is not registered.
  EXPECT_EQ(item->class_name(), tsscript::kTSUserCompClass.prog_id);

  math(40, "(DEFINE x 5)");
  eqRegion* comp = sheet_testing::add_component(*doc, framework, 80, "y", "x", item);
  eqRegion* answer = math(160, "(COMPUTE y _)");
  doc->Recalculate();
  EXPECT_EQ(sheet_testing::error_text(comp), "");
  EXPECT_EQ(sheet_testing::shown_answer(answer), "15");

  // The stored state keeps the protected script scrambled.
  const std::vector<uint8_t> state = item->state_bytes();
  const std::string plain(kTripler);
  EXPECT_FALSE(state.empty());
  EXPECT_EQ(std::search(state.begin(), state.end(), plain.begin(), plain.end()), state.end());
  const std::string hex = hex_text(std::vector<uint8_t>(plain.begin(), plain.end()), HexDigits::lower);
  EXPECT_EQ(std::search(state.begin(), state.end(), hex.begin(), hex.end()), state.end());

  // Removed from the registry, the component still opens from the worksheet.
  std::string why;
  ASSERT_TRUE(tsmfile::unregister_file((dir / "Tripler.tsm").string(), why)) << why;
  reopen();
  auto eqs = sheet_testing::equations(*doc);
  ASSERT_EQ(eqs.size(), 3u);
  EXPECT_EQ(sheet_testing::error_text(eqs[1]), "");
  EXPECT_EQ(sheet_testing::shown_answer(eqs[2]), "15");
  CLWEqItem* again = sheet_testing::component_item(eqs[1]);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->component_item(), nullptr);
  tsscript::CTSUserComp* reopened = user_comp_of(again->component_item()->control());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->component_class, head.clsid);
  EXPECT_EQ(reopened->object_item().password(), "pw");
}

TEST_F(UserComponent, TheBuddyItWasExportedWithComesBackFromItsFile) {
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(forms::kSliderClass.prog_id, ILWProperties::iid, &made), S_OK);
  ts::ComPtr<ILWProperties> slider;
  slider.Attach(static_cast<ILWProperties*>(made));
  ASSERT_EQ(slider->SetProperty("MaxRange", "200"), S_OK);
  const CTSMFile head = exported("Slid", kTripler, "", slider.Get());
  EXPECT_EQ(head.second, forms::kSliderClass.clsid);
  tsscript::UserComponentFile file;
  std::string why;
  ASSERT_TRUE(file.load(file_bytes((dir / "Slid.tsm").string()), why)) << why;
  EXPECT_FALSE(file.image.empty());

  std::unique_ptr<CLWItem> item(make_component_item(nullptr, "Tessary.Slid", {0, 0}));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->buddy(), nullptr);
  ts::ComPtr<ILWProperties> buddy;
  ASSERT_EQ(item->buddy()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&buddy)), S_OK);
  std::string max_range;
  ASSERT_EQ(buddy->GetProperty("MaxRange", &max_range), S_OK);
  EXPECT_EQ(max_range, "200");
  // The control drives the same buddy.
  ts::ComPtr<ILWBuddyObject> face;
  ASSERT_EQ(item->control()->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&face)), S_OK);
  ts::ComPtr<IUnknown> held;
  ASSERT_EQ(face->GetBuddyObject(&held), S_OK);
  ts::ComPtr<IUnknown> identity;
  ASSERT_EQ(item->buddy()->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)), S_OK);
  ts::ComPtr<IUnknown> held_identity;
  ASSERT_EQ(held->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&held_identity)), S_OK);
  EXPECT_EQ(identity.Get(), held_identity.Get());

  // Without a buddy the file keeps no image and the component gets none.
  exported("Plain", kTripler, "");
  std::unique_ptr<CLWItem> plain(make_component_item(nullptr, "Tessary.Plain", {0, 0}));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->buddy(), nullptr);
}

TEST_F(UserComponent, AComponentWhoseFileIsGoneOrDamagedIsNotInserted) {
  exported("Moved", kTripler, "");
  const std::filesystem::path path = dir / "Moved.tsm";
  std::filesystem::rename(path, dir / "Elsewhere.tsm");
  EXPECT_EQ(make_component_item(nullptr, "Tessary.Moved", {0, 0}), nullptr);

  // Port counts beyond the control's are refused.
  exported("Wide", kTripler, "");
  std::vector<uint8_t> bytes = file_bytes((dir / "Wide.tsm").string());
  tsscript::UserComponentFile file;
  std::string why;
  ASSERT_TRUE(file.load(bytes, why)) << why;
  file.head.first_integer = 1000000;
  bytes = file.save();
  std::ofstream((dir / "Wide.tsm").string(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(make_component_item(nullptr, "Tessary.Wide", {0, 0}), nullptr);
}

// The helper through its interface, as a container other than the worksheet may call it.
class UserComponentHelper : public UserComponent {
 protected:
  void SetUp() override {
    UserComponent::SetUp();
    void* made = nullptr;
    ASSERT_EQ(ts::create_object(tsscript::kTSUCHelperClass.prog_id, ILWUCHelper::iid, &made), S_OK);
    helper.Attach(static_cast<ILWUCHelper*>(made));
  }
  // A new control of a class with its object interface.
  static ts::ComPtr<ILWObject> control(const char* prog_id) {
    void* made = nullptr;
    EXPECT_EQ(ts::create_object(prog_id, ILWObject::iid, &made), S_OK);
    ts::ComPtr<ILWObject> object;
    object.Attach(static_cast<ILWObject*>(made));
    if (auto* c = scripted_control_of(object.Get())) c->set_message_sink([](const std::string&) {});
    return object;
  }
  ts::ComPtr<ILWUCHelper> helper;
};

TEST_F(UserComponentHelper, AnswersForMissingArgumentsOtherControlsAndUnknownClasses) {
  const CTSMFile head = exported("Known", kTripler, "");
  const CLSID unknown = ts::make_guid("00000000-0000-0000-0000-0000000000AB");
  ts::ComPtr<ILWObject> user = control(tsscript::kTSUserCompClass.prog_id);
  ts::ComPtr<ILWObject> plain = control(tsscript::kTSScriptClass.prog_id);
  LWUCArchive archive;
  const uint8_t* image = reinterpret_cast<const uint8_t*>(1);
  size_t size = 7;
  EXPECT_EQ(helper->GetBuddyImage(&image, &size), S_OK);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(size, 0u);
  struct Case {
    const char* what;
    HRESULT got;
    HRESULT expected;
  };
  const Case cases[] = {
      {"load, no object", helper->InitObject(nullptr, &head.clsid), E_POINTER},
      {"load, no class", helper->InitObject(user.Get(), nullptr), E_POINTER},
      {"load, unregistered class", helper->InitObject(user.Get(), &unknown), S_FALSE},
      {"load into a plain scripted control", helper->InitObject(plain.Get(), &head.clsid), S_FALSE},
      {"archive, no object", helper->InitUserComponent(nullptr, &archive), E_POINTER},
      {"archive, none", helper->InitUserComponent(user.Get(), nullptr), E_POINTER},
      {"archive, plain control", helper->InitUserComponent(plain.Get(), &archive), S_FALSE},
      {"archive, empty", helper->InitUserComponent(user.Get(), &archive), S_FALSE},
      {"head, no object", helper->InitUserComponentFromClass(nullptr, &head.clsid), E_POINTER},
      {"size buddy, no object", helper->PostInitObject(nullptr), E_POINTER},
      {"buddy stream, no object", helper->PostInitUCObject(nullptr, nullptr), E_POINTER},
      {"image, no size", helper->GetBuddyImage(&image, nullptr), E_POINTER},
      {"load", helper->InitObject(user.Get(), &head.clsid), S_OK},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(user_comp_of(user.Get())->object_item().script(), kTripler);
}

TEST_F(UserComponentHelper, TheArchiveFormCarriesTheDefinitionToAnotherControl) {
  const CTSMFile head = exported("Carried", kTripler, "");
  ts::ComPtr<ILWObject> from = control(tsscript::kTSUserCompClass.prog_id);
  ASSERT_EQ(helper->InitObject(from.Get(), &head.clsid), S_OK);
  LWUCArchive archive;
  archive.storing = true;
  ASSERT_EQ(helper->InitUserComponent(from.Get(), &archive), S_OK);
  EXPECT_EQ(user_comp_of(from.Get())->inputs(), 1);

  ts::ComPtr<ILWUCHelper> other;
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(tsscript::kTSUCHelperClass.prog_id, ILWUCHelper::iid, &made), S_OK);
  other.Attach(static_cast<ILWUCHelper*>(made));
  ts::ComPtr<ILWObject> to = control(tsscript::kTSUserCompClass.prog_id);
  archive.storing = false;
  ASSERT_EQ(other->InitUserComponent(to.Get(), &archive), S_OK);
  EXPECT_EQ(archive.position, archive.bytes.size());
  tsscript::CTSUserComp* got = user_comp_of(to.Get());
  EXPECT_EQ(got->object_item().script(), kTripler);
  EXPECT_EQ(got->object_item().name(), "Obj");
  EXPECT_EQ(got->component_class, head.clsid);
  EXPECT_EQ(got->inputs(), 1);
  EXPECT_EQ(got->outputs(), 1);

  // A cut archive is refused.
  archive.bytes.resize(archive.bytes.size() - 3);
  archive.position = 0;
  EXPECT_EQ(other->InitUserComponent(control(tsscript::kTSUserCompClass.prog_id).Get(), &archive), S_FALSE);

  // The head alone gives the ports and the class, not yet the script.
  ts::ComPtr<ILWObject> headed = control(tsscript::kTSUserCompClass.prog_id);
  ASSERT_EQ(other->InitUserComponentFromClass(headed.Get(), &head.clsid), S_OK);
  EXPECT_EQ(user_comp_of(headed.Get())->component_class, head.clsid);
  EXPECT_EQ(user_comp_of(headed.Get())->inputs(), 1);
  EXPECT_EQ(user_comp_of(headed.Get())->object_item().script(), "");
}

TEST_F(UserComponentHelper, TheBuddyStreamOperationHandsTheBuddyToTheControl) {
  void* made = nullptr;
  ASSERT_EQ(ts::create_object(forms::kSliderClass.prog_id, ILWProperties::iid, &made), S_OK);
  ts::ComPtr<ILWProperties> slider;
  slider.Attach(static_cast<ILWProperties*>(made));
  ASSERT_EQ(slider->SetProperty("MaxRange", "300"), S_OK);
  const CTSMFile head = exported("Streamed", kTripler, "", slider.Get());
  ts::ComPtr<ILWObject> user = control(tsscript::kTSUserCompClass.prog_id);
  ASSERT_EQ(helper->InitObject(user.Get(), &head.clsid), S_OK);
  ts::ComPtr<IStream> stream;
  ASSERT_EQ(ts::create_memory_stream(&stream), S_OK);
  ASSERT_EQ(helper->PostInitUCObject(user.Get(), stream.Get()), S_OK);
  ts::ComPtr<ILWBuddyObject> face;
  ASSERT_EQ(user->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&face)), S_OK);
  ts::ComPtr<IUnknown> buddy;
  ASSERT_EQ(face->GetBuddyObject(&buddy), S_OK);
  ts::ComPtr<ILWProperties> props;
  ASSERT_EQ(buddy->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props)), S_OK);
  std::string max_range;
  ASSERT_EQ(props->GetProperty("MaxRange", &max_range), S_OK);
  EXPECT_EQ(max_range, "300");
}

}  // namespace
