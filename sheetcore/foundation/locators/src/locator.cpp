#include "locators/locator.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "locators/file_locator.h"
#include "locators/locator_files.h"
#include "locators/locator_helpers.h"
#include "locators/web_locator.h"
#include "platform/module.h"
#include "platform/windows_path.h"
#include "records/busy_hooks.h"
#include "records/file_messages.h"
#include "records/path_utilities.h"
#include "records/record_file.h"

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_bare_file_protocol(const std::string& text) {
  if (text.size() != 5) return false;
  static const char kFile[] = "file:";
  for (size_t i = 0; i < 5; ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kFile[i]) return false;
  }
  return true;
}

void show_status(int id, const std::string& what) {
  const std::string text = std::string(load_resource_string(id)) + what;
  busy_hooks().set_busy_status_text(text.c_str());
  busy_hooks().poll_user_interrupt(1);
}

// A found place as a new locator; null for none.
Locator* new_locator(const Locator& found) { return found.empty() ? nullptr : new Locator(found); }

}  // namespace

Locator::Locator() = default;
Locator::Locator(const char* text) { if (text) Read(text); }
Locator::Locator(const std::string& text) { Read(text); }
Locator::Locator(const BaseLocator* place) : place_(place ? place->Clone() : nullptr) {}
Locator::Locator(const Locator& other)
    : place_(other.place_ ? other.place_->Clone() : nullptr), carried_(other.carried_) {}
Locator::Locator(Type kind) : place_(Create(kind)) {}

Locator::Locator(Type kind, const Locator& other, bool copy_name) : carried_(other.carried_) {
  if (!other.place_) {
    place_.reset(Create(kind));
  } else if (other.Kind() == kind) {
    place_.reset(other.place_->Clone());
  } else {
    place_.reset(Create(kind));
    if (place_ && copy_name) {
      place_->SetFile(other.GetFile());
      place_->SetExtension(other.GetExtension());
    }
  }
}

Locator::~Locator() = default;

Locator& Locator::operator=(const Locator& other) {
  if (this == &other || place_.get() == other.place_.get()) return *this;
  place_.reset(other.place_ ? other.place_->Clone() : nullptr);
  carried_ = other.carried_;
  return *this;
}

int Locator::operator==(const Locator& other) const {
  if (!place_ || !other.place_) return 0;
  return place_->Kind() == other.place_->Kind() && place_->Equals(*other.place_) ? 1 : 0;
}

BaseLocator* Locator::Create(Type kind) {
  BaseLocator* place = nullptr;
  switch (kind) {
    case WebUrl: place = new (std::nothrow) WinInetLocator(); break;
    case LocalFile: place = new (std::nothrow) FileLocator(); break;
    case UrlBackedFile: place = new (std::nothrow) URLBackedFileLocator(); break;
    case MemoryPlaceholder: place = new (std::nothrow) DummyLocator<MemoryPlaceholder>(); break;
    default: return nullptr;
  }
  if (!place) file_messages().information(load_resource_string(61243));
  return place;
}

Locator* Locator::clone() const { return new Locator(*this); }

Locator::Type Locator::GetObjectType(const std::string& text) {
  const Type kind = TypeVal(text);
  if (text.empty()) return NoKind;
  if (kind != NoKind) return kind;
  if (text.size() >= 2 && is_letter(text[0]) && text[1] == ':') return LocalFile;
  return text.find(':') == std::string::npos ? LocalFile : WebUrl;
}

int Locator::Read(const std::string& text) {
  place_.reset();
  if (text.empty() || is_bare_file_protocol(text)) return 0;
  const Type kind = GetObjectType(text);
  std::unique_ptr<BaseLocator> place(Create(kind));
  const size_t offset = text_offset > 0 ? std::min(static_cast<size_t>(text_offset), text.size()) : 0;
  if (!place || !place->Read(text.substr(offset))) return 0;
  place_ = std::move(place);
  return 1;
}

int Locator::ReadDir(const std::string& text) {
  place_.reset();
  if (text.empty() || is_bare_file_protocol(text)) return 0;
  std::unique_ptr<BaseLocator> place(Create(GetObjectType(text)));
  if (!place) return 0;
  std::string folder = text;
  place->MakeDirectory(folder);
  if (!place->Read(folder)) return 0;
  place_ = std::move(place);
  return 1;
}

int Locator::Write(std::string& text) const { return place_ ? place_->Write(text) : 0; }

int Locator::WriteNoProtocol(std::string& text, int short_form) const {
  if (!place_) return 0;
  return short_form ? place_->WriteShortForm(text) : place_->Write(text);
}

int Locator::WritePretty(std::string& text) const { return place_ ? place_->WritePretty(text) : 0; }

std::string Locator::GetPath() const {
  std::string text;
  if (place_) place_->GetPath(text);
  return text;
}

std::string Locator::GetTruePath() const {
  std::string text;
  if (place_) place_->GetTruePath(text);
  return text;
}

std::string Locator::GetFile() const { return place_ ? place_->GetFile() : std::string(); }
std::string Locator::GetExtension() const { return place_ ? place_->GetExtension() : std::string(); }
void Locator::SetFile(const std::string& name) { if (place_) place_->SetFile(name); }
void Locator::SetExtension(const std::string& extension) { if (place_) place_->SetExtension(extension); }
int Locator::IsRelative() const { return place_ && place_->IsRelative() ? 1 : 0; }
bool Locator::IsRemote() const { return place_ && place_->Kind() == WebUrl; }
int Locator::IsSearchableDir() const { return place_ ? place_->IsSearchableDir() : 0; }
FILETYPE Locator::GetFileType() const { return place_ ? place_->GetFileType() : FT_UNKNOWN; }

Locator Locator::derived(BaseLocator* place) const {
  Locator out;
  out.place_.reset(place);
  out.carried_ = carried_;
  return out;
}

Locator* Locator::Resolve(const std::string& name) const { return new_locator(LResolve(name)); }

Locator Locator::LResolve(const std::string& name) const {
  return place_ ? derived(place_->Resolve(name)) : Locator();
}

bool Locator::LResolve(Locator& out, const std::string& name) const {
  out = LResolve(name);
  return !out.empty();
}

Locator* Locator::ResolveDir(const std::string& name) const { return new_locator(LResolveDir(name)); }

Locator Locator::LResolveDir(const std::string& name) const {
  if (!place_) return Locator();
  std::string folder = name;
  place_->MakeDirectory(folder);
  return LResolve(folder);
}

bool Locator::LResolveDir(Locator& out, const std::string& name) const {
  out = LResolveDir(name);
  return !out.empty();
}

Locator* Locator::TsdDir() const { return place_ ? ResolveDir(GetFile()) : nullptr; }

Locator Locator::TsuLocator() const { return place_ ? LResolve(GetFile() + ".tsu") : Locator(); }

int Locator::CreateRel(Locator& out, const Locator& target) const {
  if (!place_ || !target.place_) return 0;
  std::string relative;
  if (!make_relative_path(GetPath(), target.GetPath(), relative)) return 0;
  Locator result(*this);
  result.place_->SetPath(relative);
  result.place_->SetFile(target.GetFile());
  result.place_->SetExtension(target.GetExtension());
  result.carried_ = carried_ || target.carried_;
  out = result;
  return 1;
}

int Locator::CreateAbs(Locator& out, const Locator& relative) const {
  if (!place_ || !relative.place_) return 0;
  std::string combined;
  if (!make_absolute_path(relative.GetPath(), GetTruePath(), combined)) return 0;
  Locator result;
  if (!result.Read(combined + join_file_extension(relative.GetFile(), relative.GetExtension()))) return 0;
  result.carried_ = carried_ || relative.carried_;
  out = result;
  return 1;
}

int Locator::in_same_or_subdirectory(const Locator& other) const {
  Locator relative;
  if (!CreateRel(relative, other)) return 0;
  const std::string path = relative.GetPath();
  return path.size() >= 2 && path[0] == '.' && path[1] == '.' ? 0 : 1;
}

TSRY_FILE* Locator::Open(int mode, const Locator* base) const {
  if (!place_) return nullptr;
  Locator place;
  if (IsRelative()) {
    if (!base || base->empty()) return nullptr;
    std::string combined;
    if (!make_absolute_path(GetPath(), base->GetPath(), combined)) return nullptr;
    if (base->IsRemote()) {
      // A web base names its folder by URL: the combined text is the place.
      if (!place.Read(combined + join_file_extension(GetFile(), GetExtension()))) return nullptr;
    } else {
      place = *base;
      place.SetFile(GetFile());
      place.SetExtension(GetExtension());
      place.place_->SetPath(combined);
    }
  } else {
    place = *this;
  }
  auto* file = new TSRY_FILE();
  if (!open_record_file(*file, mode, place)) {
    free_record_file(file);
    return nullptr;
  }
  return file;
}

int Locator::Receive(TSRY_FILE* file) {
  if (!file) return 0;
  std::string bytes;
  if (!Receive(bytes)) return 0;
  if (!bytes.empty() && file->write(bytes.data(), 1, bytes.size()) != bytes.size()) return 0;
  file->seek(0, SEEK_SET);
  return 1;
}

int Locator::Receive(std::string& bytes) {
  if (!place_) return 0;
  TransferBusyScope busy;
  int result = 0;
  for (int redirects = 0;;) {
    std::string text;
    Write(text);
    show_status(61224, text);
    std::string redirect;
    bytes.clear();
    result = place_->Receive(bytes, redirect);
    if (!result || redirect.empty()) break;
    show_status(61239, redirect);
    // A redirect stays on the web.
    if (GetObjectType(redirect) != WebUrl || !Read(redirect)) {
      result = 0;
      break;
    }
    if (++redirects >= redirect_limit) break;
  }
  return result;
}

int Locator::Transmit(TSRY_FILE* file) {
  if (!place_) return 0;
  TransferBusyScope busy;
  std::string text;
  Write(text);
  show_status(61225, text);
  return place_->Transmit(file);
}

int Locator::Delete() { return place_ ? place_->Delete() : 0; }

int Locator::SearchDir(std::vector<Locator>& list, const std::string& extension) const {
  if (!IsSearchableDir()) return 0;
  Locator folder;
  if (!LResolve(folder, "")) return 0;
  return folder.place_->SearchDir(list, extension);
}

ts_module* Locator::load_library() const {
  if (!place_ || carried_ || place_->Kind() != LocalFile) return nullptr;
  if (dynamic_cast<const URLBackedFileLocator*>(place_.get())) return nullptr;
  std::string text;
  if (!Write(text)) return nullptr;
  const std::string posix = ts::windows_to_posix_path(text);
  if (posix.empty() || posix[0] != '/') return nullptr;
  return LoadLibraryA(posix.c_str());
}

int Locator::free_library(ts_module* module) { return module ? FreeLibrary(module) : 0; }
