#pragma once
// How a version is shown to the user in the update offer.

#include <cstdint>
#include <string>

namespace switcher {

// A version code YYMMDDNN (reduced modulo 100,000,000 first) as "20YY.MM.DD": the build number is
// not shown. 26092501 -> "2026.09.25".
std::string offered_version_text(std::uint32_t version_code);

}  // namespace switcher
