// The math palettes over the equation editor's command table.
#include "desktop/math_palettes.h"

#include <QAction>


#include "desktop/command_table.h"
#include "desktop/command_ui.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/equation_commands.h"

namespace desk {
namespace {

const MathPalette kPalettes[] = {
    {"ArithmeticPalette", "Calculator", CommandGroup::arithmetic},
    {"CalculusPalette", "Calculus", CommandGroup::calculus},
    {"EvaluationPalette", "Evaluation and Boolean", CommandGroup::evaluation},
    {"GraphPalette", "Graph", CommandGroup::graph},
    {"MatrixPalette", "Matrix", CommandGroup::matrix},
    {"ProgrammingPalette", "Programming", CommandGroup::programming},
    {"GreekPalette", "Greek", CommandGroup::greek},
    {"SymbolicPalette", "Symbolic", CommandGroup::keyword},
    {"ModifierPalette", "Symbolic Modifiers", CommandGroup::modifier},
};

docDocument* core_of(const CommandContext& context) {
  return context.document != nullptr ? context.document->core() : nullptr;
}

}  // namespace

std::span<const MathPalette> math_palettes() { return kPalettes; }

std::vector<int> palette_commands(const MathPalette& palette) {
  std::vector<int> ids;
  for (const EquationCommand* row : commands_of_group(palette.group))
    if (row->id != 0) ids.push_back(row->id);
  return ids;
}

bool palette_enabled(const CommandContext& context) {
  return core_of(context) != nullptr && context.view != nullptr;
}

bool run_palette_command(CommandContext& context, int id) {
  docDocument* doc = core_of(context);
  if (doc == nullptr || command_by_id(id) == nullptr) return false;
  if (context.view != nullptr) context.view->make_current();
  return doc->OnCmdMsg(static_cast<unsigned>(id), 0, nullptr) != 0;
}

MathPaletteBar::MathPaletteBar(const MathPalette& palette, CommandActions& actions, QWidget* parent)
    : QToolBar(QString::fromUtf8(palette.title.data(), static_cast<qsizetype>(palette.title.size())), parent),
      palette_(palette),
      actions_(actions) {
  setObjectName(QString::fromUtf8(palette.name.data(), static_cast<qsizetype>(palette.name.size())));
  for (int id : palette_commands(palette)) {
    QAction* a = addAction(QString::fromStdString(palette_label(id)));
    a->setData(id);
    a->setToolTip(QString::fromStdString(palette_tip(id)));
    connect(a, &QAction::triggered, this, [this, id] {
      CommandContext context = actions_.context();
      run_palette_command(context, id);
    });
  }
  update_states();
}

QAction* MathPaletteBar::button(int id) const {
  for (QAction* a : actions())
    if (a->data().toInt() == id) return a;
  return nullptr;
}

void MathPaletteBar::update_states() {
  const bool enabled = palette_enabled(actions_.context());
  for (QAction* a : actions()) a->setEnabled(enabled);
}

}  // namespace desk
