#pragma once
// The servers the program talks to. Set when the program is built (velmora-app-win/CMakeLists.txt);
// the Windows tests build a copy that names a loopback server.

#include <string_view>

namespace switcher::constants {

// "https://host[:port]" without a trailing slash: model downloads, the update service and the
// appcast feed are paths below it.
std::string_view content_server() noexcept;

// "https://host" of the product web site: the update page, the licence, the contact form.
std::string_view product_site() noexcept;

}  // namespace switcher::constants
