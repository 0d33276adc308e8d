// Local places: a drive letter, a folder (with its trailing separator, maybe relative), a name
// and an extension, kept as the Windows text worksheets carry.
#pragma once

#include <string>

#include "locators/base_locator.h"

// The file class of an extension (ignoring case).
FILETYPE file_type_of_extension(const std::string& extension);

struct FileDescriptor {
  std::string folder;
  char drive = 0;
  std::string name;
  std::string extension;
  // Drive, folder, name and extension equal ignoring ASCII case.
  bool same_as(const FileDescriptor& other) const;
};

class FileLocator : public BaseLocator, public FileDescriptor {
 public:
  bool IsSeparator(char c) const override;
  void MakeDirectory(std::string& text) const override;
  int Transmit(TSRY_FILE* file) override;
  int Receive(std::string& bytes, std::string& redirect) override;
  int Read(const std::string& text) override;
  int Write(std::string& text) const override;
  int WritePretty(std::string& text) const override;
  int IsSearchableDir() const override;
  int SearchDir(std::vector<Locator>& list, const std::string& extension) const override;
  Type Kind() const override;
  BaseLocator* Resolve(const std::string& name) const override;
  int Delete() override;
  void Assign(const BaseLocator& other) override;
  int Equals(const BaseLocator& other) const override;
  BaseLocator* Clone() const override;
  std::string GetFile() const override;
  std::string GetExtension() const override;
  FILETYPE GetFileType() const override;
  void SetFile(const std::string& name) override;
  void SetExtension(const std::string& extension) override;
  int IsRelative() const override;
  void GetPath(std::string& text) const override;
  void GetTruePath(std::string& text) const override;
  void SetPath(const std::string& text) override;
  int WriteShortForm(std::string& text) const override;

  // 1 when the volume could be asked; long_names then tells whether it takes long names.
  int SupportsLongNames(int& long_names) const;
  // A folder of at least `limit` characters shortened around "..." to about the limit: the
  // head up to a separator, then "...", then the last separator and what follows it.
  static std::string abbreviate_path(const std::string& folder, size_t limit);

 protected:
  void write_path(std::string& text, bool dot_prefix, bool pretty) const;
};

// A local copy of a web file: relative names resolve against the web folder.
class URLBackedFileLocator : public FileLocator {
 public:
  int Read(const std::string& text) override;
  void GetTruePath(std::string& text) const override;
  void Assign(const BaseLocator& other) override;
  BaseLocator* Clone() const override;
  const std::string& backing_url() const { return backing_url_; }

 private:
  std::string backing_url_;
};
