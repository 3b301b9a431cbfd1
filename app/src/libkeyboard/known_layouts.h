#pragma once
// Our keyboard layouts, as data/layouts/layouts.csv lists them (the build generates
// libkeyboard/layout_table.h from it): lookups by language and by file.

#include "libkeyboard/layout_table.h"

#include <cstdint>
#include <string_view>

namespace libkeyboard {

using layout_table::layout_role;
using layout_table::layout_row;

// The standard layout of `language` ("en"), the one the language is typed with; nullptr when the
// table gives it none.
constexpr const layout_row* standard_layout(std::string_view language) {
    for (const layout_row& row : layout_table::rows) {
        if (row.role == layout_role::standard && row.language == language) return &row;
    }
    return nullptr;
}

// The layout whose DLL is `file` ("kbdus.dll", as the table spells it); nullptr for another name.
constexpr const layout_row* layout_of_file(std::string_view file) {
    for (const layout_row& row : layout_table::rows) {
        if (row.file == file) return &row;
    }
    return nullptr;
}

// The language of a language identifier by its primary language (the low 10 bits), among the
// languages of the table's standard layouts; empty for another.
constexpr std::string_view standard_language_name(std::uint16_t language_id) {
    for (const layout_row& row : layout_table::rows) {
        if (row.role == layout_role::standard && (row.hkl & 0x3FF) == (language_id & 0x3FFu)) return row.language;
    }
    return {};
}

}  // namespace libkeyboard
