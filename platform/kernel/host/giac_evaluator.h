// One giac session in Maple mode, in the kernel process: evaluates a statement and gives its
// printed answer or its error text.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tskernel {

struct StatementResult {
  std::string output;  // the printed answer, empty when there is none
  std::string error;   // "Error, ..." when the statement failed
};

class GiacEvaluator {
 public:
  // `library` holds the procedure library texts that readlib(tessary) evaluates.
  explicit GiacEvaluator(std::vector<std::string> library);
  ~GiacEvaluator();
  GiacEvaluator(const GiacEvaluator&) = delete;
  GiacEvaluator& operator=(const GiacEvaluator&) = delete;

  StatementResult evaluate(const std::string& statement);

  // Asks the statement in progress to stop; callable from any thread and from a signal
  // handler.
  static void interrupt();

 private:
  struct Session;
  std::vector<std::string> library_;
  std::unique_ptr<Session> session_;
};

}  // namespace tskernel
