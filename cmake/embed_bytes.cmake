# Writes a C++ source that holds a file's bytes as an array, for data compiled into a program.
# Runs as a script so that it works the same for the native and the cross build:
#   cmake -DINPUT=file -DOUTPUT=out.cpp -DHEADER=dir/name.h -DNAMESPACE=a::b -DFUNCTION=name
#         -P embed_bytes.cmake
# The generated source defines `std::span<const std::uint8_t> NAMESPACE::FUNCTION() noexcept`,
# which HEADER declares.
foreach(var INPUT OUTPUT HEADER NAMESPACE FUNCTION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed_bytes.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "embed_bytes.cmake: ${INPUT} is empty")
endif()
# 32 bytes a line keeps the source readable by tools that dislike very long lines.
string(REPEAT "[0-9a-f]" 64 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")

set(content "// Generated from ${INPUT} by cmake/embed_bytes.cmake. Do not edit.
#include \"${HEADER}\"

namespace ${NAMESPACE} {

namespace {

const std::uint8_t data[] = {
${body}
};

}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() noexcept {
    return {data, sizeof data};
}

}  // namespace ${NAMESPACE}
")
# Only a changed source is rewritten, so an unchanged model does not recompile.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}" @ONLY)
