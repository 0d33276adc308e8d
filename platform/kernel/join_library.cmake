# Joins the procedure library sources (library/*.mpl, in name order) into one file.
# Usage: cmake -DSOURCE_DIR=<folder> -DOUTPUT=<file> -P join_library.cmake
file(GLOB sources ${SOURCE_DIR}/*.mpl)
list(SORT sources)
set(text "")
foreach(source IN LISTS sources)
  file(READ ${source} part)
  string(APPEND text "${part}\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
