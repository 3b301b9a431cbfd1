// Outside bytes as the update service's answer: any MessagePack, deep nesting, declared sizes far
// beyond the bytes. Reading must never crash, hang or reserve memory out of proportion.
#include "network/update_service.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)switcher::net::newest_version_in_answer(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
