#include "giac_evaluator.h"

#include <giac/config.h>
#include <giac/giac.h>

#include <cstring>
#include <new>
#include <vector>
#include <sstream>

#include "giac_builtins.h"
#include "giac_printer.h"
#include "statement_text.h"
#include "giac_commands.h"

namespace tskernel {

struct GiacEvaluator::Session {
  giac::context ctx;
  std::ostringstream log;  // giac's warnings and notes; not part of any answer
};

namespace {

// The first line of an exception text, without giac's trailing " Error: ..." category.
std::string error_message(const std::string& what) {
  std::string line = what.substr(0, what.find('\n'));
  const auto category = line.rfind(" Error: ");
  if (category != std::string::npos && category > 0) line.erase(category);
  return line;
}

bool is_hidden(const giac::gen& parsed) { return parsed.is_symb_of_sommet(giac::at_nodisp); }

// Whether a value holds giac's infinity without a sign (1/0), which no worksheet value means.
bool holds_unsigned_infinity(const giac::gen& g) {
  const auto is_infinity = [](const giac::gen& v) {
    return v.type == giac::_IDNT && v._IDNTptr->id_name != nullptr &&
           std::strcmp(v._IDNTptr->id_name, "infinity") == 0;
  };
  std::vector<const giac::gen*> pending{&g};
  while (!pending.empty()) {
    const giac::gen* v = pending.back();
    pending.pop_back();
    if (is_infinity(*v)) return true;
    if (v->type == giac::_SYMB) {
      // +infinity and -infinity have their sign.
      const giac::gen& f = v->_SYMBptr->feuille;
      const giac::gen& operand = f.type == giac::_VECT && f._VECTptr->size() == 1 ? f._VECTptr->front() : f;
      if ((v->is_symb_of_sommet(giac::at_plus) || v->is_symb_of_sommet(giac::at_neg)) &&
          is_infinity(operand))
        continue;
      pending.push_back(&v->_SYMBptr->feuille);
    } else if (v->type == giac::_VECT) {
      for (const giac::gen& e : *v->_VECTptr) pending.push_back(&e);
    }
  }
  return false;
}

}  // namespace

GiacEvaluator::GiacEvaluator(std::vector<std::string> library)
    : library_(std::move(library)), session_(std::make_unique<Session>()) {
  install_command_filter();
  giac::secure_run = true;
  giac::xcas_mode(&session_->ctx) = 1;
  giac::logptr(&session_->log, &session_->ctx);
  set_library_texts(&library_);
}

GiacEvaluator::~GiacEvaluator() { set_library_texts(nullptr); }

void GiacEvaluator::interrupt() {
  giac::ctrl_c = true;
  giac::interrupted = true;
}

StatementResult GiacEvaluator::evaluate(const std::string& statement) {
  giac::context* ctx = &session_->ctx;
  StatementResult result;
  giac::ctrl_c = false;
  giac::interrupted = false;
  session_->log.str({});
  try {
    giac::gen parsed(giac_statement_text(statement), ctx);
    if (giac::first_error_line(ctx) > 0) {
      result.error = "Error, syntax error";
    } else if (names_refused_command(parsed, ctx)) {
      result.error = "Error, file, process and network commands are not available in worksheets";
    } else {
      giac::gen value = giac::eval(parsed, giac::eval_level(ctx), ctx);
      if (giac::interrupted || giac::ctrl_c) {
        result.error = "Error, interrupted";
      } else if (holds_unsigned_infinity(value)) {
        result.error = "Error, (in tessary) division by zero";
      } else if (!is_hidden(parsed)) {
        // The values of hidden statements of a statement list are not shown either.
        if (parsed.type == giac::_VECT && parsed.subtype == giac::_SEQ__VECT &&
            value.type == giac::_VECT && value._VECTptr->size() == parsed._VECTptr->size()) {
          giac::vecteur shown;
          for (size_t i = 0; i < parsed._VECTptr->size(); ++i)
            if (!is_hidden((*parsed._VECTptr)[i])) shown.push_back((*value._VECTptr)[i]);
          value = shown.size() == 1 ? shown[0] : giac::gen(shown, giac::_SEQ__VECT);
        }
        result.output = maple_text(value, ctx);
      }
    }
  } catch (const std::bad_alloc&) {
    result.error = "Error, the statement needs more memory than the kernel may use";
  } catch (const std::exception& e) {
    const std::string what = e.what();
    if (auto key = raised_key(what)) result.error = "Error, (in tessary) " + *key;
    else if (giac::interrupted || giac::ctrl_c) result.error = "Error, interrupted";
    else result.error = "Error, " + error_message(what);
  }
  giac::ctrl_c = false;
  giac::interrupted = false;
  return result;
}

}  // namespace tskernel
