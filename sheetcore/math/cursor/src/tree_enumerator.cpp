#include "sheetmath/tree_enumerator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "app/busy_section.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

TreeEnumerator::TreeEnumerator(docDocument* doc, shpPoint insertion, CaseSink sink)
    : doc_(doc), insertion_(insertion), sink_(std::move(sink)), make_node_(&buynode) {}

namespace {

// Frees the nodes built so far that no other built node holds.
void free_loose(std::vector<tree*>& made) {
  for (tree* t : made)
    if (t != nullptr && t->parent == nullptr) selltree(t);
  made.clear();
}

}  // namespace

int TreeEnumerator::build_case_tree(const char* minus, const char* factorial, const char* letters,
                                    const char* ops) {
  std::vector<tree*> made;
  bool failed = false;
  auto node = [&](uint32_t word) {
    tree* t = failed ? nullptr : make_node_(word);
    if (t == nullptr) failed = true;
    made.push_back(t);
    return t;
  };
  auto name = [&](char letter) {
    const char text[2] = {letter, 0};
    tree* t = failed ? nullptr : buyname(text);
    if (t == nullptr) failed = true;
    made.push_back(t);
    return t;
  };

  std::array<tree*, 4> leaves{};
  for (int i = 0; i < 4; ++i) leaves[i] = name(letters[i]);
  std::array<tree*, 3> operators{};
  for (int k = 0; k < 3; ++k) operators[k] = node(ops[k] == '*' ? nw::TIMES : nw::PLUS);
  std::array<tree*, 4> operands{};
  for (int i = 0; i < 4 && !failed; ++i) {
    tree* operand = leaves[i];
    if (factorial[i] != 0) {
      tree* f = node(nw::FACTORIAL);
      if (f == nullptr) break;
      f->hangLeft(operand);
      operand = f;
    }
    if (minus[i] != 0) {
      tree* m = node(nw::UMINUS);
      if (m == nullptr) break;
      m->hangRight(operand);
      operand = m;
    }
    operands[i] = operand;
  }
  if (failed) {
    ++failed_;
    free_loose(made);
    return poll_user_interrupt(1);
  }
  operators[0]->hangLeft(operands[0]);
  for (int k = 0; k < 3; ++k) {
    operators[k]->hangRight(operands[k + 1]);
    if (k > 0) operators[k]->hangLeft(operators[k - 1]);
  }
  insert_case_region(operators[2]);
  return poll_user_interrupt(1);
}

void TreeEnumerator::insert_case_region(tree* top) {
  if (sink_)
    sink_(*this, top);
  else
    selltree(top);
  insertion_.y += 100;
}

long TreeEnumerator::enum_editing_trees_write_file(const std::string& log_path) {
  FILE* log = std::fopen(log_path.c_str(), "w+");
  if (log == nullptr) return -1;
  std::array<char, 4> letters{'a', 'b', 'c', 'd'};
  long cases = 0;
  bool stop = false;
  do {
    for (int marks = 0; marks < 256 && !stop; ++marks) {
      char minus[4], factorial[4];
      for (int i = 0; i < 4; ++i) {
        const int m = (marks >> (2 * i)) & 3;  // none, factorial, minus, both
        factorial[i] = (m & 1) != 0 ? '!' : 0;
        minus[i] = (m & 2) != 0 ? '-' : 0;
      }
      for (int choice = 0; choice < 8 && !stop; ++choice) {
        const char ops[3] = {(choice & 4) != 0 ? '*' : '+', (choice & 2) != 0 ? '*' : '+',
                             (choice & 1) != 0 ? '*' : '+'};
        for (int i = 0; i < 4; ++i) {
          std::fprintf(log, "%s%c%s", minus[i] != 0 ? "-" : "", letters[i], factorial[i] != 0 ? "!" : "");
          if (i < 3) std::fprintf(log, " %c ", ops[i]);
        }
        std::fputc('\n', log);
        std::fflush(log);
        const int interrupted = build_case_tree(minus, factorial, letters.data(), ops);
        ++cases;
        stop = interrupted != 0 || interrupt_requested() != 0;
      }
    }
  } while (!stop && std::next_permutation(letters.begin(), letters.end()));
  std::fclose(log);
  return cases;
}
