#pragma once
// An input builder that records what would have been sent, batch by batch, for tests of the key
// sequences and of the actions built on them.

#include "desktop/input_builder.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace velmora_test {

enum class input_kind { key_down, key_up, unicode_down, unicode_up, scan_down, scan_up };

struct recorded_input {
    input_kind kind;
    std::uint16_t code;  // virtual key, UTF-16 unit or scan code

    friend bool operator==(const recorded_input&, const recorded_input&) = default;
    friend std::ostream& operator<<(std::ostream& out, const recorded_input& input)
    {
        static const char* const names[] = {"key_down", "key_up", "unicode_down", "unicode_up", "scan_down", "scan_up"};
        return out << names[static_cast<int>(input.kind)] << "(0x" << std::hex << input.code << std::dec << ")";
    }
};

using recorded_inputs = std::vector<recorded_input>;

// `once`, `times` times over.
inline recorded_inputs repeat(const recorded_inputs& once, int times) {
    recorded_inputs all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), once.begin(), once.end());
    return all;
}

inline recorded_input down(std::uint16_t vk) { return {input_kind::key_down, vk}; }
inline recorded_input up(std::uint16_t vk) { return {input_kind::key_up, vk}; }
inline recorded_input unicode_down(char16_t unit) { return {input_kind::unicode_down, unit}; }
inline recorded_input unicode_up(char16_t unit) { return {input_kind::unicode_up, unit}; }

class recording_input_builder final : public sysutil::input_builder {
public:
    // The inputs collected since the last send.
    recorded_inputs pending;
    // Every batch sent, in order; an empty send adds nothing.
    std::vector<recorded_inputs> sent;
    // What send() answers for a batch that is not empty.
    bool send_result = true;

    bool send() override
    {
        if (pending.empty())
            return true;
        sent.push_back(std::move(pending));
        pending.clear();
        return send_result;
    }
    void key_down(std::uint16_t vk) override { pending.push_back({input_kind::key_down, vk}); }
    void key_up(std::uint16_t vk) override { pending.push_back({input_kind::key_up, vk}); }
    void unicode_down(char16_t unit) override { pending.push_back({input_kind::unicode_down, unit}); }
    void unicode_up(char16_t unit) override { pending.push_back({input_kind::unicode_up, unit}); }
    void scan_down(std::uint16_t scan) override { pending.push_back({input_kind::scan_down, scan}); }
    void scan_up(std::uint16_t scan) override { pending.push_back({input_kind::scan_up, scan}); }
};

}  // namespace velmora_test
