#pragma once
// Every text the program's windows show, in UTF-8, one table per language. The drawing code holds
// none of its own.

#include <cstdint>
#include <string>

namespace switcher {

enum class ui_language { russian, english, german, greek };

struct ui_strings {
    // Dashboard.
    const char* dashboard_name;    // the window's accessible name
    const char* autoswitch_label;  // toggle tile
    const char* singleshift_label;
    const char* help_label;
    const char* instruction_double_shift;
    const char* instruction_single_shift;
    const char* instruction_both_shifts;
    const char* about_link;
    const char* close_label;
    const char* version_label_name;  // accessible name of the version link
    // About box: the licence sentence is before + link + after; the link opens the licence.
    const char* licence_before;
    const char* licence_link;
    const char* licence_after;
    const char* contact_link;
    // Two-Shift notice: prefix + bold state + suffix, then the second line.
    const char* notice_prefix;
    const char* notice_on;
    const char* notice_off;
    const char* notice_suffix;
    const char* notice_second_line;
    // Single Shift offer: body is before + bold name + after.
    const char* offer_title;
    const char* singleshift_before;
    const char* singleshift_bold;
    const char* singleshift_after;
    const char* singleshift_accept;
    const char* singleshift_decline;
    // Update offer.
    const char* update_title;
    const char* update_available;  // followed by the version suffix
    const char* update_body;
    const char* update_accept;
    const char* update_decline;
};

const ui_strings& strings_for(ui_language language) noexcept;

// The language for a Windows language identifier (its primary language, the low 10 bits): Russian
// also for Ukrainian and Belarusian, German, Greek, and English for every other.
ui_language ui_language_for(std::uint16_t language_id) noexcept;

}  // namespace switcher
