# Warnings and platform flags shared by every target of ours (third-party code is left alone).
add_library(velmora_options INTERFACE)
target_compile_options(velmora_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

if(WIN32)
  # Unicode Win32 API, Windows 7 and later, no min/max macros in the way of std::min.
  target_compile_definitions(velmora_options INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  # A section per function and object, so that the linker can drop what the program never uses.
  target_compile_options(velmora_options INTERFACE -ffunction-sections -fdata-sections)
endif()

# Libraries far from the keyboard hook (the network functions, the update checks, the windows of
# the program's face) are compiled for size in the Windows build: the program stays one file
# under 5 MiB, and nothing there is timed by the user's typing. Whole targets, so that their
# files still share units in a unity build.
function(velmora_optimize_for_size)
  if(WIN32)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -Os)
    endforeach()
  endif()
endfunction()

# Loops that tests drive thousands of times (every key of a layout for each damaged DLL, building
# dictionaries of 200,000 keys) run several times slower unoptimized under the sanitizers; these
# files are compiled at -O1 in the sanitizer build, which the sanitizers still instrument whole.
# Only for files that hold such loops: -O1 makes a heavy file two to three times slower to compile.
function(velmora_optimize_under_sanitizers)
  if(VELMORA_FUZZ)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES COMPILE_OPTIONS -O1)
  endif()
endfunction()

if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (use the 'fuzz' preset)")
  endif()
  # Everything of ours runs under ASan and UBSan here, the unit tests included.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are all a sanitizer report needs to name the file and line of every frame; full
  # debug information would make each compile a tenth slower and the test executables a third
  # larger. (Given after the build type's -g, so it is the one that counts.)
  add_compile_options(-gline-tables-only)
endif()
