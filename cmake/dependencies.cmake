# Third-party libraries, all installed on the machine and never copied into the tree.
# Natively they come from Debian's -dev packages; for Windows the C libraries are cross-built
# by scripts/build-cross-deps and the header-only ones are shared with the native build.

function(velmora_import_c_library target header library)
  find_path(${target}_INCLUDE_DIR ${header} REQUIRED)
  find_library(${target}_LIBRARY NAMES ${library} REQUIRED)
  add_library(velmora::${target} UNKNOWN IMPORTED)
  set_target_properties(velmora::${target} PROPERTIES
    IMPORTED_LOCATION "${${target}_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${${target}_INCLUDE_DIR}")
endfunction()

velmora_import_c_library(zstd zstd.h zstd)
velmora_import_c_library(pcre2 pcre2.h pcre2-8)
velmora_import_c_library(utf8proc utf8proc.h utf8proc)
velmora_import_c_library(pugixml pugixml.hpp pugixml)
velmora_import_c_library(zlib zlib.h z)
set_property(TARGET velmora::pcre2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS PCRE2_CODE_UNIT_WIDTH=8)
if(WIN32)
  set_property(TARGET velmora::pcre2 APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
  set_property(TARGET velmora::utf8proc APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS UTF8PROC_STATIC)
  # Built without its XPath engine (scripts/build-cross-deps); the headers must agree.
  set_property(TARGET velmora::pugixml APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS PUGIXML_NO_XPATH)
endif()

# Header-only libraries. The cross compiler must not see the host's /usr/include as a whole
# (glibc headers would shadow mingw's), so it gets a folder of links to just these.
add_library(velmora::headers INTERFACE IMPORTED)
if(CMAKE_CROSSCOMPILING)
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  foreach(entry nlohmann fmt boost msgpack msgpack.hpp CLI)
    if(NOT EXISTS /usr/include/${entry})
      message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/setup")
    endif()
    file(CREATE_LINK /usr/include/${entry} ${host_headers}/${entry} SYMBOLIC)
  endforeach()
  set_target_properties(velmora::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
  add_library(velmora::fmt INTERFACE IMPORTED)
  set_target_properties(velmora::fmt PROPERTIES
    INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY
    INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
  add_library(velmora::cli11 INTERFACE IMPORTED)
  set_target_properties(velmora::cli11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(fmt REQUIRED)
  find_package(Boost REQUIRED)
  target_link_libraries(velmora::headers INTERFACE nlohmann_json::nlohmann_json Boost::headers)
  add_library(velmora::fmt ALIAS fmt::fmt)
  # The command-line parser of the velmora tool.
  find_package(CLI11 2 REQUIRED)
  add_library(velmora::cli11 ALIAS CLI11::CLI11)
endif()

# GoogleTest: the Debian package natively; built from its sources with the cross compiler for
# Windows. Google Benchmark exists natively only.
if(CMAKE_CROSSCOMPILING)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # Like the tests themselves (velmora_add_unit_test), the framework needs no optimizing.
  foreach(framework gtest gtest_main gmock gmock_main)
    target_compile_options(${framework} PRIVATE -O0)
  endforeach()
else()
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()
