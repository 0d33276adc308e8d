// The Symbolics menu's commands without a compute engine: which ask a number first, and that
// none runs, whatever its dialog answered.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/symbolic_command.h"
#include "sheetmath/symbolic_calls.h"

namespace {

using symdlg::SymbolicAsk;

TEST(SymbolicMenuCommands, OnlyEvaluationAndSeriesAskANumber) {
  int asking = 0;
  for (const SymbolicCommandRow& row : symbolic_commands()) {
    SCOPED_TRACE(row.id);
    EXPECT_TRUE(symdlg::is_symbolic_command(row.id));
    const SymbolicAsk ask = symdlg::symbolic_ask(row.id);
    if (ask != SymbolicAsk::nothing) ++asking;
  }
  EXPECT_EQ(asking, 2);
  EXPECT_EQ(symdlg::symbolic_ask(534), SymbolicAsk::digits);
  EXPECT_EQ(symdlg::symbolic_ask(603), SymbolicAsk::order);
  EXPECT_FALSE(symdlg::is_symbolic_command(500));
}

TEST(SymbolicMenuCommands, WithoutAnEngineNothingRunsEvenAfterOk) {
  CTessaryDoc framework;
  auto doc = std::make_unique<docDocument>(false, &framework);
  ASSERT_EQ(doc->engine(), nullptr);
  const struct {
    int command;
    std::optional<std::string> answer;
    std::vector<SymbolicAsk> asked;
  } cases[] = {
      {595, std::nullopt, {}},
      {534, std::string("Digits:=4000"), {SymbolicAsk::digits}},
      {534, std::nullopt, {SymbolicAsk::digits}},
      {603, std::string("Order := 6"), {SymbolicAsk::order}},
      {500, std::string("x"), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<SymbolicAsk> asked;
    const bool ran = symdlg::run_symbolic_command(*doc, c.command, [&](SymbolicAsk kind) {
      asked.push_back(kind);
      return c.answer;
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(asked, c.asked);
  }
}

}  // namespace
