// The optimisation library: linear, mixed-integer, quadratic and nonlinear programs behind
// one small C interface. A problem is an opaque handle; n counts the variables, m the
// constraints; constraint kinds are 'E' (= right side), 'L' (<= right side), 'G' (>= right
// side). The solve-block solvers are its only callers. The number after each entry is its
// ordinal in the interface the solvers were written against.
//
// Every entry point runs inside its own floating-point guard: faults raised by the solvers'
// arithmetic never reach the caller. Exceptions never cross this interface; a callback must
// not throw.
#pragma once

#include <cstdint>

extern "C" {

struct fm_problem;
using fm_handle = fm_problem*;

// Progress: 0 to go on, FM_STOP to stop. Called between rounds of the linear and integer
// methods and between iterations of the nonlinear ones.
using fm_progress_callback = int32_t (*)(fm_handle problem, int32_t where);
// Evaluation of objective and constraint values at x: 0 to go on, 1 to stop.
using fm_eval_callback = int32_t (*)(fm_handle problem, int32_t n, int32_t m, double* objective,
                                     double* constraints, const double* x, int32_t, int32_t);

inline constexpr int32_t FM_STOP = 12;

// Problem kinds (size limits, fm_problem_limits).
inline constexpr int32_t FM_KIND_LINEAR = 0;
inline constexpr int32_t FM_KIND_QUADRATIC = 4;
inline constexpr int32_t FM_KIND_NONLINEAR = 12;

// Solution status (fm_solution).
inline constexpr int32_t FM_OPTIMAL = 1;
inline constexpr int32_t FM_INFEASIBLE = 2;
inline constexpr int32_t FM_UNBOUNDED = 3;
inline constexpr int32_t FM_ITERATION_LIMIT = 4;
inline constexpr int32_t FM_STOPPED = 10;
inline constexpr int32_t FM_NOT_SOLVED = 11;
inline constexpr int32_t FM_NLP_CONVERGED = 65;
inline constexpr int32_t FM_NLP_NO_PROGRESS = 66;
inline constexpr int32_t FM_INTEGER_OPTIMAL = 101;
inline constexpr int32_t FM_INTEGER_INFEASIBLE = 103;

// Parameters (fm_set_int_param, fm_set_double_param).
inline constexpr int32_t FM_CONSTRAINT_TOLERANCE = 5001;  // double: feasibility tolerance
inline constexpr int32_t FM_CONVERGENCE = 5002;           // double: relative convergence
inline constexpr int32_t FM_TYPE_TEST = 5010;             // int: 1 while testing linearity
inline constexpr int32_t FM_FORWARD_DIFFERENCES = 5011;   // int: 1 forward, 0 central
inline constexpr int32_t FM_QUADRATIC_ESTIMATES = 5012;   // int: accepted, not used
inline constexpr int32_t FM_SEARCH_METHOD = 5013;         // int: 1 SQP, 0 quasi-Newton
inline constexpr int32_t FM_AUTO_SCALE = 5501;            // int: 1 scales the objective
inline constexpr int32_t FM_ITERATION_HOOK = 6002;        // int: 1 calls the hook of ordinal 6

// Bounds at or beyond this magnitude mean "no bound".
inline constexpr double FM_INFINITE_BOUND = 1e30;

// 2: a dense linear problem (sense 1 minimises); matrix[j*m + i] is the coefficient of
// variable j in constraint i. Null when an array is missing or a size is negative.
fm_handle fm_load_lp(int32_t n, int32_t m, int32_t sense, const double* objective,
                     const double* rhs, const char* kinds, const void*, const void*, const void*,
                     const double* matrix, const double* lower, const double* upper, const void*,
                     const void*, const void*, const void*);
// 3: adds the quadratic part x'Qx (Q row by row, count = n*n) to a linear problem.
int32_t fm_load_quadratic(fm_handle problem, const void*, const void*, const void*,
                          const double* q, int32_t count, const double* start);
// 4: integer types, one a variable: 'C' continuous, 'I' integer, 'B' binary (either case).
// Non-zero when the array holds any other character.
int32_t fm_load_ctype(fm_handle problem, const char* types);
// 5: a nonlinear problem evaluated through the callback.
fm_handle fm_load_nlp(int32_t n, int32_t m, int32_t sense, const double* objective,
                      const double* rhs, const char* kinds, const void*, const void*, const void*,
                      double* work, const double* start, const double* lower,
                      const double* upper, const void*, int32_t work_count,
                      fm_eval_callback evaluate, const void*);
// 6: the hook called after each nonlinear iteration while FM_ITERATION_HOOK is 1 (null: none).
int32_t fm_set_iteration_hook(fm_handle problem, fm_progress_callback hook, const void*);
// 7: tests the problem's type at `count` points (count*n values, point after point); status
// 0 when the objective and every constraint are linear (affine) through them.
int32_t fm_test_problem_type(fm_handle problem, int32_t count, const double* points,
                             int32_t* status, const void*, const void*);
// 8: optimises (integer types ignored). 9: optimises with the integer types.
int32_t fm_optimize(fm_handle problem);
int32_t fm_mip_optimize(fm_handle problem);
// 10: the last solution: status, objective, x[n], shadow prices[m], slacks[m] (activity minus
// right side) and reduced costs[n]; any output may be null.
int32_t fm_solution(fm_handle problem, int32_t* status, double* objective, double* x,
                    double* shadow_prices, double* slacks, double* reduced_costs);
// 11, 12: the ranges of the objective coefficients (variables first..last) and of the right
// sides (constraints first..last) over which the optimal basis stays optimal; +-1e30 where
// unbounded or unknown.
int32_t fm_objective_ranges(fm_handle problem, int32_t first, int32_t last, double* lower,
                            double* upper);
int32_t fm_rhs_ranges(fm_handle problem, int32_t first, int32_t last, double* lower,
                      double* upper);
// 17: frees the problem and nulls the handle.
int32_t fm_free_problem(fm_handle* problem);
// 18: the size limits of a problem kind (variables, constraints, integer variables).
int32_t fm_problem_limits(int32_t reserved, int32_t kind, int32_t* max_variables,
                          int32_t* max_constraints, int32_t* max_integers);
// 23, 25: parameters; non-zero for an unknown identifier or a value out of range.
int32_t fm_set_int_param(fm_handle problem, int32_t id, int32_t value);
int32_t fm_set_double_param(fm_handle problem, int32_t id, double value);
// 28: the progress callback (null: none).
int32_t fm_set_progress_callback(fm_handle problem, fm_progress_callback callback);

// The size limits are settings: this replaces those of one kind (tests and tools);
// fm_reset_limits brings back the defaults.
void fm_set_limits(int32_t kind, int32_t max_variables, int32_t max_constraints,
                   int32_t max_integers);
void fm_reset_limits();

}  // extern "C"
