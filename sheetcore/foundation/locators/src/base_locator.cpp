#include "locators/base_locator.h"

#include "values/file_paths.h"

LocatorEnum::Type LocatorEnum::TypeVal(const std::string& text) {
  if (text.find('\n') != std::string::npos) return UrlBackedFile;
  UrlComponents url;
  if (FAILED(url.crack(text.c_str()))) return NoKind;
  std::string scheme = url.scheme();
  for (char& c : scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return scheme == "file" ? LocalFile : WebUrl;
}

bool BaseLocator::IsSeparator(char) const { return false; }
void BaseLocator::MakeDirectory(std::string&) const {}
int BaseLocator::Transmit(TSRY_FILE*) { return 0; }
int BaseLocator::Receive(std::string&, std::string&) { return 0; }
int BaseLocator::Read(const std::string&) { return 0; }
int BaseLocator::Write(std::string&) const { return 0; }
int BaseLocator::WritePretty(std::string& text) const { return Write(text); }
int BaseLocator::IsSearchableDir() const { return 0; }
int BaseLocator::SearchDir(std::vector<Locator>&, const std::string&) const { return 0; }
BaseLocator* BaseLocator::Resolve(const std::string&) const { return nullptr; }
int BaseLocator::Delete() { return 0; }
void BaseLocator::Assign(const BaseLocator& other) { assign_path(other); }
int BaseLocator::Equals(const BaseLocator& other) const { return equals(other) ? 1 : 0; }
std::string BaseLocator::GetFile() const { return {}; }
std::string BaseLocator::GetExtension() const { return {}; }
FILETYPE BaseLocator::GetFileType() const { return FT_UNKNOWN; }
void BaseLocator::SetFile(const std::string&) {}
void BaseLocator::SetExtension(const std::string&) {}
int BaseLocator::IsRelative() const { return 0; }
void BaseLocator::GetPath(std::string&) const {}
void BaseLocator::GetTruePath(std::string& text) const { GetPath(text); }
void BaseLocator::SetPath(const std::string&) {}
int BaseLocator::WriteShortForm(std::string&) const { return 0; }

bool BaseLocator::equals(const BaseLocator& other) const {
  return Kind() == other.Kind() && base_text_ == other.base_text_;
}

void BaseLocator::assign_path(const BaseLocator& other) { base_text_ = other.base_text_; }
