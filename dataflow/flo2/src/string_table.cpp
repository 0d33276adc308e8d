#include "string_table.h"

#include "lwfc/numbered_texts.h"

namespace flo2_detail {
namespace {

constexpr NumberedText kStrings[] = {
    {129, "operation completed sucessfully"},
    {130, "unassigned variable used in expression"},
    {131, "function is not defined"},
    {132, "function does not require parameters"},
    {133, "function  expects additional parameter(s)"},
    {134, "function requires additional parameter(s), too few specified"},
    {135, "function expecting fewer parameters, too many specified"},
    {137, "unassigned variable  used as parameter to function"},
    {138, "the operation is not supported"},
    {139, "index variable must be REAL and scalar or vector"},
    {140, "range variable(s)  used in colon expression must be scalar"},
    {141, "index value exceeds the first dimension of variable"},
    {142, "the specified optional parameter is not defined for the function %n optional "
          "parameter names must match function definition"},
    {143, "operation results in a memory allocation that exceeds available resources"},
    {144, "no up-conversion supplied for this variable type"},
    {145, "no conversion to matrix supplied for this variable type"},
    {146, "no conversion to vector supplied for this variable type"},
    {147, "length mismatch in vector multiply"},
    {148, "length mismatch in vector additon"},
    {149, "length mismatch in vector subtraction"},
    {150, "length mismatch in vector division"},
    {151, "index value exceeds the second dimension of variable"},
    {152, "dimension mismatch in variable assignment"},
    {153, "expression results in division by zero"},
    {154, "dimension mismatch appending vector to matrix"},
    {155, "colon index expression not bounded by start, step, and end values"},
    {156, "operand(s) have type/dimension mismatch"},
    {157, "invalid value supplied to function NEW for first dimension"},
    {158, "invalid value supplied to function NEW for second dimension"},
    {159, "dimension parameters for function NEW must REAL and Scalar"},
    {160, "matrix multiply dimension mismatch"},
    {161, "index variable must be scalar or vector[1] as index of scalar"},
    {162, "parameter to function must be a real value"},
    {163, "parameter to function must be a scalar value"},
    {164, "parameter to function must be a vector value"},
    {165, "operation results in taking the natural log of 0.0"},
    {166, "incorrect type for parameter to function "},
    {167, "matrix division dimension mismatch"},
    {168, "expression produces in an invalid floating point operation"},
    {169, "expression results in a floating point underflow error"},
    {170, "expression results in a floating point overflow error"},
    {171, "expression results in a floatin point domain error"},
    {172, "expression results in a floating point sigularity error"},
    {173, "expression results in a floating point total loss of significance error"},
    {174, "expression caused invalid math operation"},
    {175, "error in autoloaded function"},
    {176, "user-defined error"},
    {177, "expression cannot be evaluated"},
    {178, "built-in functions do not support optional parameters"},
    {179, "\r\n>> incomplete expression"},
    {180, "\r\n>> incomplete index specification"},
    {181, "\r\n>> incomplete static array specification"},
    {182, "\r\n>> invalid function specification"},
    {183, ": non-optional following optional"},
    {184, ": invalid optional parameter expression"},
    {185, "\r\n>> unexpected list separator or incomplete statement"},
    {186, "\r\n>> incomplete function declaration"},
    {188, "\r\n>> unexpected parenthesis or incomplete statement"},
    {189, "input matrix must be square"},
    {190, "input matrix is singular to working precision"},
    {191, "dimension mismatch between function inputs"},
    {192, "exponent value must be scalar"},
    {193, "input value must be positive"},
    {194, "input value must be real"},
    {195, "input value is not within required range for function\r\ncheck documentation for "
          "input value ranges specific to this function"},
    {196, "Shuttlecore"},
    {197, "Autoloaded_Function_Path"},
    {198, "User_Function_Path"},
    {199, "matrix subtraction dimension mismatch"},
    {200, "matrix addition dimension mismatch"},
    {201, "operation results in an unhandled exception"},
    {202, "end of input reached before complete statement"},
    {203, "nesting level mismatch - too many 'end' statements?"},
    {204, "function parameter not defined as a function name placeholder"},
    {205, "function expecting function name to fill function name placeholder"},
};

}  // namespace

const char* string_resource(int id) {
  return id < 0 ? nullptr : find_numbered_text(kStrings, static_cast<uint32_t>(id));
}

}  // namespace flo2_detail
