#include "uc_helper.h"

#include <string>

#include "lwfc/persist_stream.h"
#include "platform/class_table.h"
#include "platform/stream.h"
#include "script_ctrl.h"
#include "tsmfile/archive.h"
#include "tsmfile/registration.h"
#include "tsscript/script_ids.h"
#include "tsscript/script_record.h"

namespace tsscript {
namespace {

HRESULT uc_helper_answer(bool done) { return done ? S_OK : S_FALSE; }

// The buddy the control holds; null without one.
ts::ComPtr<IUnknown> uc_helper_buddy_of(IUnknown* control) {
  ts::ComPtr<ILWBuddyObject> face;
  ts::ComPtr<IUnknown> buddy;
  if (SUCCEEDED(control->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&face))) && face)
    face->GetBuddyObject(&buddy);
  return buddy;
}

// Gives the buddy the extent the head records (none recorded: the buddy keeps its own).
void uc_helper_size_buddy(IUnknown* buddy, const CTSMFile& head) {
  const LWSize extent{head.extent_width(), head.extent_height()};
  if (buddy == nullptr || extent.cx <= 0 || extent.cy <= 0) return;
  ts::ComPtr<ILWViewControl> view;
  if (SUCCEEDED(buddy->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(&view))) && view)
    view->SetExtent(&extent);
}

}  // namespace

CTSUserComp* user_component_of(IUnknown* object) {
  if (object == nullptr) return nullptr;
  ts::ComPtr<IPersistStream> persist;
  CLSID clsid{};
  if (FAILED(object->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist))) || !persist ||
      FAILED(persist->GetClassID(&clsid)) || clsid != kTSUserCompClass.clsid)
    return nullptr;
  ts::ComPtr<ITsxComponent2> c;
  if (FAILED(object->QueryInterface(ITsxComponent2::iid, reinterpret_cast<void**>(&c))) || !c) return nullptr;
  return static_cast<CTSUserComp*>(static_cast<CTSScriptCtrl*>(c.Get()));
}

// ---- the interface over the operations ------------------------------------------------------

HRESULT CLWUCHelper::InitUserComponent(ILWObject* component, LWUCArchive* archive) {
  CTSUserComp* c = user_component_of(component);
  if (component == nullptr || archive == nullptr) return E_POINTER;
  return uc_helper_answer(c != nullptr && OnInitObject(c, *archive));
}

HRESULT CLWUCHelper::InitUserComponentFromClass(ILWObject* component, const CLSID* clsid) {
  CTSUserComp* c = user_component_of(component);
  if (component == nullptr || clsid == nullptr) return E_POINTER;
  return uc_helper_answer(c != nullptr && OnInitObject(c, *clsid));
}

HRESULT CLWUCHelper::InitObject(ILWObject* object, const CLSID* clsid) {
  if (object == nullptr || clsid == nullptr) return E_POINTER;
  return uc_helper_answer(OnInitObject(object, *clsid));
}

HRESULT CLWUCHelper::PostInitObject(ILWObject* object) {
  if (object == nullptr) return E_POINTER;
  return uc_helper_answer(OnPostInitObject(object));
}

HRESULT CLWUCHelper::PostInitUCObject(ILWObject* object, IStream* stream) {
  if (object == nullptr || stream == nullptr) return E_POINTER;
  return uc_helper_answer(OnPostInitUCObject(object, stream));
}

HRESULT CLWUCHelper::GetBuddyImage(const uint8_t** data, size_t* size) {
  if (data == nullptr || size == nullptr) return E_POINTER;
  const std::vector<uint8_t>* image = OnGetBuddyMem();
  *data = image != nullptr && !image->empty() ? image->data() : nullptr;
  *size = *data != nullptr ? image->size() : 0;
  return S_OK;
}

// ---- the scripted component's helper ---------------------------------------------------------

bool CTSUCHelper::OnInitObject(CTSUserComp* component, LWUCArchive& archive) {
  if (archive.storing) {
    tsmfile::ArchiveWriter out;
    component->object_item().record().write(out);
    component->ApplyHead(header_, true);
    header_.clsid = component->component_class;
    header_.write(out);
    archive.bytes.insert(archive.bytes.end(), out.data().begin(), out.data().end());
    return true;
  }
  if (archive.position > archive.bytes.size()) return false;
  tsmfile::ArchiveReader in(archive.bytes.data() + archive.position, archive.bytes.size() - archive.position);
  ScriptItemRecord record = component->object_item().record();
  CTSMFile head;
  if (!record.read(in) || !head.read(in) || !component->ApplyHead(head, false)) return false;
  component->object_item().Load(record);
  archive.position += in.position();
  header_ = std::move(head);
  return true;
}

bool CTSUCHelper::OnInitObject(CTSUserComp* component, const CLSID& clsid) {
  std::string path, why;
  CTSMFile head;
  if (tsmfile::find_component_file(clsid, path) && head.read_file(path, why) && head.isUserComponent())
    header_ = std::move(head);
  if (!component->ApplyHead(header_, false)) return false;
  // The definition itself comes with the full load.
  component->object_item().set_script({});
  component->object_item().set_name({});
  return true;
}

bool CTSUCHelper::OnInitObject(ILWObject* object, const CLSID& clsid) {
  CTSUserComp* component = user_component_of(object);
  if (component == nullptr) return false;
  UserComponentFile file;
  std::string why;
  if (!component->LoadFromClass(clsid, why, &file)) {
    component->ShowMessage(why);
    return false;
  }
  header_ = std::move(file.head);
  image_ = std::move(file.image);
  return true;
}

bool CTSUCHelper::OnPostInitObject(ILWObject* object) {
  uc_helper_size_buddy(uc_helper_buddy_of(object).Get(), header_);
  return true;
}

bool CTSUCHelper::OnPostInitUCObject(ILWObject* object, IStream* stream) {
  if (image_.empty() || header_.second == CLSID{}) return true;
  if (FAILED(stream->Write(image_.data(), static_cast<uint32_t>(image_.size()), nullptr))) return true;
  LARGE_INTEGER start{};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return true;
  void* made = nullptr;
  if (FAILED(ts::create_object(ts::format_guid(header_.second), IUnknown::iid, &made)) || made == nullptr) return true;
  ts::ComPtr<IUnknown> buddy;
  buddy.Attach(static_cast<IUnknown*>(made));
  ts::ComPtr<IPersistStream> persist;
  if (FAILED(buddy->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist))) || !persist ||
      FAILED(persist->Load(stream)))
    return true;
  ts::ComPtr<ILWBuddyObject> face;
  if (SUCCEEDED(object->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&face))) && face)
    face->SetBuddyObject(buddy.Get());
  uc_helper_size_buddy(buddy.Get(), header_);
  return true;
}

HRESULT create_uc_helper(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CTSUCHelper>(outer, riid, object);
}

}  // namespace tsscript
