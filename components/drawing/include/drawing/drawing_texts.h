// The drawing component's messages: the numbered texts of its resources and the literal ones.
#pragma once

namespace drawing {

// Numbered texts.
inline constexpr const char* TEXT_STEP_NO_CONNECTION = "The drawing cannot be reached: the step cannot run.";  // 139
inline constexpr const char* TEXT_FILE_FILTER = "SmartSketch Files (*.igr)|*.igr||";                          // 140
inline constexpr const char* TEXT_NO_DRAWING_DOCUMENT =
    "The component has no drawing document: no drawing program is available to hold it.";      // 142
inline constexpr const char* TEXT_DISPLAY_NAME = "SmartSketch";                                 // 143, 144, 201
inline constexpr const char* TEXT_GENERAL = "General";                                          // 200
inline constexpr const char* TEXT_NAMES_UNREADABLE = "The names of the drawing cannot be read.";  // 203
inline constexpr const char* TEXT_NO_DRAWING = "There is no drawing.";                          // 205
inline constexpr const char* TEXT_NAMES_INVALID =
    "Every input must be related to a name, and no two inputs to the same name.";  // 206
inline constexpr const char* TEXT_RELATIONSHIP_MISSING =
    "A port is not related to a variable or dimension of the drawing. Use the property pages to "
    "relate it.";  // 208
inline constexpr const char* TEXT_PAGE_CAPTION = "Inputs / Outputs";  // 211

// Literal texts.
inline constexpr const char* TEXT_NO_TABLE = "Failed to establish connection to SmartSketch.";
inline constexpr const char* TEXT_NO_DATA = "Failed to retrieve data from Tessary.";
inline constexpr const char* TEXT_NO_VALID_DATA = "Failed to retrieve valid data from Tessary.";
inline constexpr const char* TEXT_MATRIX_INPUT = "Matrix input values not allowed.";
inline constexpr const char* TEXT_STRING_INPUT = "String input values not allowed.";
inline constexpr const char* TEXT_COMPLEX_INPUT = "Complex values not allowed as inputs";
inline constexpr const char* TEXT_UNIT_DATA = "Unit processing error.";
inline constexpr const char* TEXT_UNIT_CALL = "Unit processing error";
inline constexpr const char* TEXT_INPUT_NOT_SET =
    "Input relationships not set. Use property pages to assign I/O relationships.";
inline constexpr const char* TEXT_OUTPUT_NOT_SET =
    "Output relationships not set. Use property pages to assign I/O relationships.";
inline constexpr const char* TEXT_DIMENSIONS_DIFFER = "Dimensions do not match, input %i.";
inline constexpr const char* TEXT_EXCEPTION = "Exception occured";
inline constexpr const char* TEXT_CALCULATE_FAILED = "Failed to calculate component";
inline constexpr const char* TEXT_OUTPUT_NOT_CONNECTED = "Outputs connection Error in the SmartSketch interface";
inline constexpr const char* TEXT_SAVE_NO_CONNECTION = "Component communication failure: SmartSketch";
inline constexpr const char* TEXT_SAVE_FAILED = "Exception occured during Save As operation";
inline constexpr const char* TEXT_GRID_MISSING = "ProtoView data table failure";
inline constexpr const char* TEXT_INVALID_FILE = "Invalid SmartSketch File Specified";
inline constexpr const char* TEXT_LE_FORMAT = "Invalid file format specified, operation not supported in LE version.";

}  // namespace drawing
