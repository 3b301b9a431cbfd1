#pragma once
// The parts of the PE format needed to read a layout DLL without loading it.

#include "libkeyboard/image_view.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace libkeyboard {

// Layout DLLs are a few dozen kilobytes; this keeps a hostile header from making us allocate
// gigabytes when a file is mapped.
inline constexpr std::uint32_t max_image_size = 16u << 20;

// Where the header fields the reader uses lie: in the DOS header, from the start of the NT
// headers ("PE\0\0"), and from the start of the optional header (PE32 and PE32+ where they
// differ). Tests that damage a field find it here.
namespace pe_offsets {
inline constexpr std::uint32_t nt_headers = 0x3C;  // DOS header: the offset of the NT headers
inline constexpr std::uint32_t section_count = 6;
inline constexpr std::uint32_t optional_header_size = 20;
inline constexpr std::uint32_t optional_header = 24;
inline constexpr std::uint32_t image_base_pe32 = 28;
inline constexpr std::uint32_t image_base_pe32_plus = 24;
inline constexpr std::uint32_t size_of_image = 56;
inline constexpr std::uint32_t size_of_headers = 60;
inline constexpr std::uint32_t directory_count_pe32 = 92;
inline constexpr std::uint32_t directory_count_pe32_plus = 108;
inline constexpr std::uint32_t directories_pe32 = 96;
inline constexpr std::uint32_t directories_pe32_plus = 112;
}  // namespace pe_offsets

struct pe_section {
    std::uint32_t virtual_address = 0;
    std::uint32_t virtual_size = 0;
    std::uint32_t raw_size = 0;
    std::uint32_t raw_offset = 0;
};

struct pe_headers {
    std::uint64_t image_base = 0;  // preferred base: what the unrelocated pointers in the file assume
    std::uint32_t size_of_image = 0;
    std::uint32_t size_of_headers = 0;
    std::uint32_t export_rva = 0;  // 0: no export directory
    std::uint32_t export_size = 0;
    std::vector<pe_section> sections;
};

// Reads the DOS and PE headers that start at `image.base()` (offset 0 of a file, or a module's
// base in memory); PE32 and PE32+ are both understood. Raises layout_error
// (error_bad_exe_format) on anything that is not a well-formed PE header.
pe_headers read_pe_headers(const image_view& image);

// A PE file placed as the loader places it: headers at offset 0, each section at its RVA, the
// rest zero, SizeOfImage bytes in all, addressed from the preferred base. Relocations are not
// applied, so the pointers in the tables (preferred-base addresses) are right as they stand.
class mapped_pe_image {
public:
    // Raises layout_error (error_bad_exe_format) for a malformed or truncated file and
    // (error_file_too_large) for an image larger than max_image_size.
    static mapped_pe_image map(std::span<const std::byte> file);

    image_view view() const noexcept { return {headers_.image_base, bytes_}; }
    const pe_headers& headers() const noexcept { return headers_; }

private:
    mapped_pe_image(pe_headers headers, std::vector<std::byte> bytes)
        : headers_(std::move(headers)), bytes_(std::move(bytes)) {}

    pe_headers headers_;
    std::vector<std::byte> bytes_;
};

// Virtual address of the export `name` of the image whose headers are `headers`. Raises
// layout_error (error_proc_not_found) when there is no such export, (error_bad_exe_format) when it
// is forwarded to another DLL or the export directory is damaged.
std::uint64_t find_export(const image_view& image, const pe_headers& headers, std::string_view name);

}  // namespace libkeyboard
