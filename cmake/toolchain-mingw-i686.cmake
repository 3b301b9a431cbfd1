# 32-bit Windows with mingw-w64. The posix thread model is the one that has std::thread and
# std::mutex; the runtime is linked statically so the program is one self-contained file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VELMORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMORA_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${VELMORA_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELMORA_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

# The cross-built C libraries (scripts/build-cross-deps) live outside the source tree.
if(DEFINED ENV{VELMORA_DEPS})
  set(VELMORA_DEPS_DIR "$ENV{VELMORA_DEPS}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(VELMORA_DEPS_DIR "$ENV{XDG_CACHE_HOME}/velmora-deps")
else()
  set(VELMORA_DEPS_DIR "$ENV{HOME}/.cache/velmora-deps")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${VELMORA_MINGW_TRIPLE} "${VELMORA_DEPS_DIR}/i686")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
