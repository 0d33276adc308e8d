// Emission steps of the grammar's actions, on the thread's current module.
#pragma once

#include <string>

class CModule;

namespace flo2_detail {

CModule& current();
int emit(int op, int p0 = -1, int p1 = -1, int p2 = -1);
int count();
void patch(int instruction, int column, int value);
void patch_opcode(int instruction, int opcode);

int symbol(const std::string& name);  // added or found
int new_temp();
bool is_temp(int sym);
void release(int sym);
int constant(const std::string& literal);
int identifier(const std::string& name);  // 25 on first mention

int open_block(int kind);
void close_block(int kind);
int find_open_block(int kind);  // index of the open marker, -1 when none
void delete_temporaries();
void end_of_line();
// `lookahead`: the parser's look-ahead token (empty, or CR when the line ended already).
void line_mark(int lookahead);

int binary(int op, int left, int right);
int unary(int op, int operand);

// Function definitions.
int begin_function(const std::string& name);
void add_formal(int sym, int kind);
void end_function(int marker);

// Include nesting at a line end: false (with the parser's error set) on a mismatch.
void lexer_push();
// 0: the input has ended; 1: go on; -1: nesting error.
int lexer_pop();

// Abandons functions being compiled and voids the module's code (after an error).
void fail_statement();

}  // namespace flo2_detail
