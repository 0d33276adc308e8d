// CParser: the stream stack and the parse driver around the generated parser.
#include "flo2/parser.h"

#include <istream>

#include "codegen.h"
#include "compile_state.h"
#include "flo2/module.h"
#include "parse_context.h"
#include "parse_errors.h"
#include "script_grammar.hpp"
#include "script_scanner.h"

namespace flo2_detail {

const std::string& token_text(const ParseContext& ctx, int index) {
  static const std::string empty;
  return index >= 0 && static_cast<size_t>(index) < ctx.texts.size()
             ? ctx.texts[static_cast<size_t>(index)]
             : empty;
}

}  // namespace flo2_detail

using flo2_detail::compile_state;

CParser::CParser() : scanner_(std::make_unique<flo2_detail::ScriptScanner>()) {}

CParser::CParser(std::istream* stream, const char* name) : CParser() {
  pushInputStream(stream, name);
}

CParser::~CParser() {
  while (!streams_.empty()) popAndDelete();
  error_.clear();
  error_flag_ = 0;
}

int CParser::pushInputStream(std::istream* stream, const char* name) {
  streams_.push_back({stream, nullptr, name ? name : ""});
  scanner_->push(stream);
  return getLexCount();
}

int CParser::pushOwnedStream(std::unique_ptr<std::istream> stream, const std::string& name) {
  std::istream* raw = stream.get();
  streams_.push_back({raw, std::move(stream), name});
  scanner_->push(raw);
  return getLexCount();
}

std::istream* CParser::popInputStream() {
  if (streams_.empty()) return nullptr;
  std::istream* s = streams_.back().stream;
  streams_.back().owned.release();  // the caller takes it
  streams_.pop_back();
  scanner_->pop();
  return s;
}

void CParser::popAndDelete() {
  if (streams_.empty()) return;
  streams_.pop_back();  // an owned stream is deleted with its entry
  scanner_->pop();
}

const char* CParser::getInputFileName() const {
  return streams_.empty() ? "" : streams_.back().name.c_str();
}

void CParser::setErrorString(const std::string& text) {
  error_ = text;
  error_flag_ = 1;
  error_file_ = getInputFileName();
}

int CParser::lineParse(CModule* module, int* debug) {
  if (streams_.empty() || !module) {
    setErrorString("Parser requires input stream for execution");
    return 0;
  }
  flo2_detail::ThreadCompileState& st = compile_state();
  CParser* saved_parser = st.parser;
  CModule* saved_module = st.module;
  const int saved_debug = st.debug;
  st.parser = this;
  st.module = module;
  st.debug = debug ? *debug : 0;

  flo2_detail::ParseContext ctx;
  ctx.parser = this;
  int result = 0;
  try {
    const int r = flo2_parse(&ctx);
    result = ctx.result;
    if (r == 2) {
      // The stack overflowed: nothing half-compiled may run.
      flo2_detail::fail_statement();
      result = 2;
    }
  } catch (const std::bad_alloc&) {
    flo2_detail::report_error("out of memory", nullptr);
    flo2_detail::fail_statement();
    result = -1;
  }
  if (debug) *debug = st.debug;
  if (result < 0) {
    while (streams_.size() > 1) popAndDelete();
    st.saved_lines.clear();
  }
  st.parser = saved_parser;
  st.module = saved_module;
  st.debug = saved_debug;
  return result;
}
