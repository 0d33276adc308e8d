// The script compiler's entry: a stack of input streams (the host's at the bottom, files of
// "load" statements above it) compiled one statement line at a time into a module.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CModule;

namespace flo2_detail {
class ScriptScanner;
}

class CParser {
 public:
  CParser();
  CParser(std::istream* stream, const char* name);
  ~CParser();
  CParser(const CParser&) = delete;
  CParser& operator=(const CParser&) = delete;

  // The caller keeps ownership of the stream; answers the number of streams.
  int pushInputStream(std::istream* stream, const char* name);
  // Removes the current stream and answers it (null with no stream); not deleted.
  std::istream* popInputStream();
  int getLexCount() const { return static_cast<int>(streams_.size()); }
  const char* getInputFileName() const;
  int getLineNo() const { return line_no_; }
  void setLineNo(int n) { line_no_ = n; }
  void setErrorString(const std::string& text);
  const std::string& getErrorString() const { return error_; }
  bool checkErrorState() const { return error_flag_ != 0; }
  const std::string& getLoadFileName() const { return error_file_; }

  // Compiles one statement line into `module`: 1 a line, 0 end of input (or no stream),
  // -1 an error (getErrorString), 2 the parser stack overflowed.
  int lineParse(CModule* module, int* debug);

  // For the compiler: streams opened by "load" belong to the parser.
  int pushOwnedStream(std::unique_ptr<std::istream> stream, const std::string& name);
  // Pops the current stream, deleting it when the parser owns it.
  void popAndDelete();
  flo2_detail::ScriptScanner& scanner() { return *scanner_; }

 private:
  struct Entry {
    std::istream* stream;
    std::unique_ptr<std::istream> owned;
    std::string name;
  };
  std::unique_ptr<flo2_detail::ScriptScanner> scanner_;
  std::vector<Entry> streams_;
  std::string error_;
  int error_flag_ = 0;
  int line_no_ = 1;
  std::string error_file_;
};
