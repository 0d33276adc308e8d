#include "tsrytest/quick_test.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "tsrytest/test_dump.h"
#include "valuehelpers/structured_exceptions.h"

namespace tsrytest {

void split_quick_test_argument(const std::string& argument, std::string& path, std::string& options) {
  const size_t at = argument.find(".tsd");
  if (at == std::string::npos) {
    path = argument;
    options.clear();
    return;
  }
  path = argument.substr(0, at + 4);
  options = argument.size() > at + 5 ? argument.substr(at + 5) : std::string();
}

std::string fp_exception_code_text(uint32_t code) {
  struct Name {
    uint32_t code;
    const char* text;
  };
  static constexpr Name names[] = {
      {0xC000008Du, "denormal operand"}, {0xC000008Eu, "singularity"},     {0xC000008Fu, "inexact result"},
      {0xC0000090u, "invalid operation"}, {0xC0000091u, "overflow"},       {0xC0000092u, "stack check"},
      {0xC0000093u, "underflow"},        {0xC00002B4u, "multiple faults"}, {0xC00002B5u, "multiple traps"},
  };
  for (const Name& n : names)
    if (n.code == code) return n.text;
  char hex[32];
  std::snprintf(hex, sizeof hex, "exception 0x%08x", static_cast<unsigned>(code));
  return hex;
}

std::string quick_test_file(const std::string& argument) {
  std::string path, options;
  split_quick_test_argument(argument, path, options);
  std::string result;
  CTessaryDoc sheet(true, true);
  sheet.set_unlisted(true);
  bool opened = false;
  try {
    if (!sheet.OnOpenDocument(path.c_str()) || sheet.core() == nullptr) throw std::runtime_error("cannot be opened");
    opened = true;
    result += dump_test(*sheet.core(), options);
  } catch (const SE_FPE_Exception& e) {
    result += "Server threw floating point exception: " + fp_exception_code_text(e.code()) + ": " + path + "\n";
  } catch (...) {
    result += "Server threw exception : " + path + "\n";
  }
  try {
    if (opened) {
      if (sheet.core() != nullptr) sheet.core()->unload_compute_engine(false);
      sheet.OnCloseDocument();
    }
  } catch (...) {
    result += "Server threw exception on close: " + path + "\n";
  }
  return result;
}

}  // namespace tsrytest
