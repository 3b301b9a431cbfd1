#!/usr/bin/env bash
# Writes the notices of the third-party code inside the program (libraries and the compiler's
# runtime) from the copyright files of the Debian packages the build used.
#
#   make_notices.sh OUTPUT
set -euo pipefail
out=${1:?usage: make_notices.sh OUTPUT}
components=(
    "zstd (model decompression)|libzstd-dev"
    "PCRE2 (regular expressions)|libpcre2-dev"
    "utf8proc (Unicode properties)|libutf8proc-dev"
    "pugixml (the update feed)|libpugixml-dev"
    "zlib (gzip answers)|zlib1g-dev"
    "JSON for Modern C++ (settings)|nlohmann-json3-dev"
    "{fmt} (formatting)|libfmt-dev"
    "Boost (string algorithms)|libboost-dev"
    "msgpack-c (update answers)|libmsgpack-cxx-dev"
    "mingw-w64 runtime and winpthreads|mingw-w64-common"
    "GCC runtime libraries (libstdc++, libgcc)|gcc-mingw-w64-i686-posix"
)
{
    echo "Velmora Switcher includes the following third-party components. Their licences follow."
    echo
    for entry in "${components[@]}"; do
        name=${entry%%|*}
        package=${entry#*|}
        file=/usr/share/doc/$package/copyright
        [ -f "$file" ] || { echo "make_notices.sh: $file is missing (scripts/setup installs it)" >&2; exit 1; }
        echo "================================================================================"
        echo "$name"
        echo "================================================================================"
        cat "$file"
        echo
    done
} >"$out.tmp"
mv "$out.tmp" "$out"
