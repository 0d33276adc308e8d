#include "giac_builtins.h"

#include <giac/config.h>
#include <giac/giac.h>

#include <cctype>
#include <stdexcept>

namespace tskernel {
namespace {

thread_local const std::vector<std::string>* t_library_texts = nullptr;

// ts_raise writes its key between these two bytes, which no kernel text holds, so that the
// key is found again even inside the texts with which giac wraps errors of procedures.
constexpr char kKeyStart = '\x01';
constexpr char kKeyEnd = '\x02';

bool is_key_text(const std::string& key) {
  if (key.empty() || key.size() > 1000) return false;
  for (unsigned char c : key)
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == ' ')) return false;
  return true;
}

std::string argument_text(const giac::gen& g, const giac::context* ctx) {
  if (g.type == giac::_STRNG) return *g._STRNGptr;
  if (g.type == giac::_IDNT) return g._IDNTptr->id_name;
  return g.print(ctx);
}

// readlib(tessary): evaluates the procedure library, every library folder's text in turn.
giac::gen readlib(const giac::gen& args, const giac::context* ctx) {
  if (argument_text(args, ctx) != "tessary")
    throw std::runtime_error("readlib: only the library tessary is available");
  if (t_library_texts == nullptr || t_library_texts->empty())
    throw std::runtime_error("readlib: the library tessary was not found");
  for (const std::string& text : *t_library_texts) {
    giac::gen program(text, ctx);
    if (giac::first_error_line(ctx) > 0)
      throw std::runtime_error("readlib: syntax error in the library tessary, line " +
                               std::to_string(giac::first_error_line(ctx)));
    giac::eval(program, giac::eval_level(ctx), ctx);
  }
  return giac::identificateur("tessary");
}

giac::gen raise_key(const giac::gen& args, const giac::context* ctx) {
  std::string key = argument_text(args, ctx);
  if (!is_key_text(key)) key = "MapleFail";
  throw std::runtime_error(std::string(1, kKeyStart) + key + kKeyEnd);
}

// giac's macros that define a command name its types unqualified.
using namespace giac;

const char kReadlibName[] = "readlib";
const char kRaiseName[] = "ts_raise";
define_unary_function_eval_quoted(readlib_eval, &readlib, kReadlibName);
define_unary_function_ptr5(at_readlib, alias_at_readlib, &readlib_eval, _QUOTE_ARGUMENTS, true);
define_unary_function_eval(raise_eval, &raise_key, kRaiseName);
define_unary_function_ptr5(at_ts_raise, alias_at_ts_raise, &raise_eval, 0, true);

}  // namespace

void set_library_texts(const std::vector<std::string>* texts) { t_library_texts = texts; }

std::optional<std::string> raised_key(const std::string& text) {
  const auto start = text.find(kKeyStart);
  if (start == std::string::npos) return std::nullopt;
  const auto end = text.find(kKeyEnd, start + 1);
  if (end == std::string::npos) return std::nullopt;
  return text.substr(start + 1, end - start - 1);
}

}  // namespace tskernel
