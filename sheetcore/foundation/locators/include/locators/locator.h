// A Locator names the place of a file (a local path, a local copy of a web resource, a web
// URL or an in-memory placeholder) by value. An empty locator answers empty or 0 everywhere.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "locators/base_locator.h"

class TSRY_FILE;
struct ts_module;

class Locator : public LocatorEnum {
 public:
  Locator();
  explicit Locator(const char* text);
  explicit Locator(const std::string& text);
  explicit Locator(const BaseLocator* place);
  Locator(const Locator& other);
  explicit Locator(Type kind);
  Locator(Type kind, const Locator& other, bool copy_name);
  virtual ~Locator();
  Locator& operator=(const Locator& other);
  // 1 when both hold places of one kind that compare equal; 0 otherwise (also when empty).
  int operator==(const Locator& other) const;

  // A new empty place of kind 0-3, or null.
  static BaseLocator* Create(Type kind);
  Locator* clone() const;
  bool empty() const { return place_ == nullptr; }
  const BaseLocator* place() const { return place_.get(); }

  int Read(const std::string& text);
  int ReadDir(const std::string& text);
  static Type GetObjectType(const std::string& text);
  int Write(std::string& text) const;
  int WriteNoProtocol(std::string& text, int short_form) const;
  int WritePretty(std::string& text) const;
  std::string GetPath() const;
  std::string GetTruePath() const;
  std::string GetFile() const;
  std::string GetExtension() const;
  void SetFile(const std::string& name);
  void SetExtension(const std::string& extension);
  int IsRelative() const;
  bool IsRemote() const;
  int IsSearchableDir() const;
  static int IsProtocolSeparator(char c) { return c == ':' ? 1 : 0; }
  FILETYPE GetFileType() const;
  Type Kind() const { return place_ ? place_->Kind() : Unset; }

  Locator* Resolve(const std::string& name) const;
  Locator LResolve(const std::string& name) const;
  bool LResolve(Locator& out, const std::string& name) const;
  Locator* ResolveDir(const std::string& name) const;
  Locator LResolveDir(const std::string& name) const;
  bool LResolveDir(Locator& out, const std::string& name) const;
  Locator* TsdDir() const;
  Locator TsuLocator() const;
  int CreateRel(Locator& out, const Locator& target) const;
  int CreateAbs(Locator& out, const Locator& relative) const;
  int in_same_or_subdirectory(const Locator& other) const;

  TSRY_FILE* Open(int mode, const Locator* base) const;
  int Receive(TSRY_FILE* file);
  int Receive(std::string& bytes);
  int Transmit(TSRY_FILE* file);
  int Delete();
  int SearchDir(std::vector<Locator>& list, const std::string& extension) const;

  // Loads the library at this local place through the module layer; never for a place that
  // a worksheet, web page or clipboard carried, a web place or an in-memory one.
  ts_module* load_library() const;
  static int free_library(ts_module* module);

  // Places read from a worksheet, web page or clipboard are marked; the mark travels with
  // copies and with places resolved against them.
  void mark_carried() { carried_ = true; }
  bool carried() const { return carried_; }

  int redirect_limit = 5;
  int text_offset = 0;
  void* spare = nullptr;

 private:
  void hold(BaseLocator* place) { place_.reset(place); }
  Locator derived(BaseLocator* place) const;

  std::unique_ptr<BaseLocator> place_;
  bool carried_ = false;
};
