// Outside bytes as a layout DLL: the PE mapping, the descriptor, the tables in both pointer widths
// and a few queries over whatever decodes. Nothing may crash or read outside the bytes.
#include "libkeyboard/kbd_tables_decoder.h"
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using namespace libkeyboard;

void probe(const input_source& keys) {
    for (std::uint32_t code = 0; code < 0x100; code += 3) {
        (void)keys.char_for_key({code, code & 7, code & 3});
        (void)keys.is_dead_key({code, code & 7, 0});
        (void)keys.key_for_scan_key({code, 0, code & 1});
        (void)keys.scan_key_for_key({code, 0, 0});
    }
    const std::u16string text = keys.text_for_keys(keys.keys_for_text(u"aZ1 é"));
    (void)keys.translate_text(text, &keys);
    (void)keys.compose({u'\'', u'e'});
    (void)keys.decompose(u'é');
}

void read_both_widths(const layout_dll& dll) {
    for (const auto width : {pointer_width::bits32, pointer_width::bits64, pointer_width::detect}) {
        try {
            probe(*make_input_source(dll, 0x04090409, "xx", width));
        } catch (const layout_error&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    try {
        read_both_widths(map_layout_dll(bytes));
    } catch (const layout_error&) {
    }
    // The same bytes as a bare image with KBDTABLES at its start reach the decoder without having
    // to get through the PE headers first.
    constexpr std::uint64_t base = 0x10000000;
    read_both_widths(layout_dll{nullptr, image_view(base, bytes), base});
    return 0;
}
