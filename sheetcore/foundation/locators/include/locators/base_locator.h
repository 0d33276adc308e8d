// The places a locator can name: the polymorphic base and the enum of kinds.
#pragma once

#include <string>
#include <vector>

class TSRY_FILE;
class Locator;

class LocatorEnum {
 public:
  enum Type : int {
    WebUrl = 0,
    LocalFile = 1,
    UrlBackedFile = 2,
    MemoryPlaceholder = 3,
    NoKind = 4,
    Unset = 5,
  };
  // A text with a line feed is 2; a URL is 1 (file service) or 0; anything else 4.
  static Type TypeVal(const std::string& text);
};

// FILETYPE: file class of a place.
enum FILETYPE : int {
  FT_TEXT = 0,
  FT_WORKSHEET = 1,
  FT_HTML = 2,
  FT_OTHER = 4,
  FT_UNKNOWN = 5,
};

class BaseLocator : public LocatorEnum {
 public:
  virtual bool IsSeparator(char c) const;
  virtual void MakeDirectory(std::string& text) const;
  virtual ~BaseLocator() = default;
  virtual int Transmit(TSRY_FILE* file);
  // Fills `bytes`; may set a redirect text.
  virtual int Receive(std::string& bytes, std::string& redirect);
  virtual int Read(const std::string& text);
  virtual int Write(std::string& text) const;
  virtual int WritePretty(std::string& text) const;
  virtual int IsSearchableDir() const;
  virtual int SearchDir(std::vector<Locator>& list, const std::string& extension) const;
  virtual Type Kind() const = 0;
  virtual BaseLocator* Resolve(const std::string& name) const;
  virtual int Delete();
  virtual void Assign(const BaseLocator& other);
  virtual int Equals(const BaseLocator& other) const;
  virtual BaseLocator* Clone() const = 0;
  virtual std::string GetFile() const;
  virtual std::string GetExtension() const;
  virtual FILETYPE GetFileType() const;
  virtual void SetFile(const std::string& name);
  virtual void SetExtension(const std::string& extension);
  virtual int IsRelative() const;
  virtual void GetPath(std::string& text) const;
  virtual void GetTruePath(std::string& text) const;
  virtual void SetPath(const std::string& text);
  virtual int WriteShortForm(std::string& text) const;

  // The base part of every place's Equals and Assign (the base text is empty for every kind).
  bool equals(const BaseLocator& other) const;
  void assign_path(const BaseLocator& other);

 private:
  std::string base_text_;
};

// The placeholder for content that lives only in memory.
template <int K>
class DummyLocator : public BaseLocator {
 public:
  Type Kind() const override { return static_cast<Type>(K); }
  BaseLocator* Clone() const override { return new DummyLocator<K>(); }
  int Equals(const BaseLocator& other) const override { return equals(other) ? 1 : 0; }
};
