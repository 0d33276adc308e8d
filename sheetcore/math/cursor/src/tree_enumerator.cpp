#include "sheetmath/tree_enumerator.h"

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

namespace {

using Row = std::array<char, 4>;

// The orders of the four letters, lexicographic: fill position p with each unused letter.
void permute(Row& arrangement, std::array<bool, 4>& used, int p, std::vector<Row>& out) {
  if (p == 4) {
    out.push_back(arrangement);
    return;
  }
  for (int l = 0; l < 4; ++l) {
    if (used[l]) continue;
    arrangement[p] = static_cast<char>('a' + l);
    used[l] = true;
    permute(arrangement, used, p + 1, out);
    used[l] = false;
  }
}

// Row r of a table of n digits in a base: the digits of r, most significant first.
template <int N>
std::array<int, N> digits(int r, int base) {
  std::array<int, N> d{};
  for (int i = N - 1; i >= 0; --i, r /= base) d[i] = r % base;
  return d;
}

}  // namespace

long TreeEnumerator::enum_editing_trees_write_file(const std::string& log_path) {
  FILE* log = std::fopen(log_path.c_str(), "w+");
  if (log == nullptr) return -1;
  std::vector<Row> orders;
  Row arrangement{};
  std::array<bool, 4> used{};
  permute(arrangement, used, 0, orders);
  const int mark_base = 1 << 2;
  long cases = 0;
  bool stop = false;
  for (const Row& letters : orders) {
    for (char letter : letters) std::fprintf(log, "var[v_index]: %c", letter);
    std::fputs("\n", log);
    for (int s = 0; s < 256 && !stop; ++s) {
      std::fprintf(log, "*s_count = %d", s);
      std::fputs("\n", log);
      const auto marks = digits<4>(s, mark_base);
      char minus[4], factorial[4];
      for (int m = 0; m < 4; ++m) {
        minus[m] = (marks[m] & 2) != 0 ? '-' : 0;
        factorial[m] = (marks[m] & 1) != 0 ? '!' : 0;
        std::fprintf(log, "min[%d]= %c", m, minus[m]);
        std::fprintf(log, "fact[%d]= %c", m, factorial[m]);
        std::fputs("\n", log);
      }
      for (int p = 0; p < 8 && !stop; ++p) {
        std::fprintf(log, "*o_count: %d", p);
        std::fputs("\n", log);
        const auto choice = digits<3>(p, 2);
        char ops[3];
        for (int i = 0; i < 3; ++i) {
          ops[i] = choice[i] != 0 ? '*' : '+';
          std::fprintf(log, "oi: %d", choice[i]);
          std::fputs("\n", log);
          std::fprintf(log, "op[%d]= %c", i, ops[i]);
          std::fputs("\n", log);
        }
        std::fflush(log);
        const int interrupted = build_case_tree(minus, factorial, letters.data(), ops);
        ++cases;
        stop = interrupted != 0 || interrupt_requested() != 0;
      }
      if (stop) break;
      std::fprintf(log, "*o_count after op while loop= %d", 8);
      std::fputs("\n", log);
      std::fprintf(log, "*o_count after reset= %d", 0);
      std::fputs("\n", log);
    }
    if (stop) break;
  }
  std::fclose(log);
  return cases;
}
