// The model's bytes, assembled straight into the read-only data of the program: the build points
// VELMORA_EMBEDDED_MODEL_FILE at data/model/model.kbm.zst, and the assembler copies the file as it
// stands, so neither the compiler nor a generated array of two million numbers is involved.
#include "constants/embedded_model.h"

#ifndef VELMORA_EMBEDDED_MODEL_FILE
#error "VELMORA_EMBEDDED_MODEL_FILE must name the stored model"
#endif

#define VELMORA_TEXT_OF(x) #x
#define VELMORA_TEXT(x) VELMORA_TEXT_OF(x)
// C names carry a leading underscore on 32-bit Windows and none on ELF targets.
#define VELMORA_ASM_NAME(name) VELMORA_TEXT(__USER_LABEL_PREFIX__) #name

#if defined(_WIN32)
#define VELMORA_READ_ONLY_SECTION ".section .rdata,\"dr\"\n"
#define VELMORA_BACK_TO_CODE ".text\n"
#define VELMORA_LOCAL_SYMBOL(name)
#else
#define VELMORA_READ_ONLY_SECTION ".section .rodata\n"
#define VELMORA_BACK_TO_CODE ".previous\n"
#define VELMORA_LOCAL_SYMBOL(name) ".hidden " VELMORA_ASM_NAME(name) "\n"
#endif

__asm__(VELMORA_READ_ONLY_SECTION
        ".balign 16\n"
        ".globl " VELMORA_ASM_NAME(velmora_embedded_model_begin) "\n"
        VELMORA_LOCAL_SYMBOL(velmora_embedded_model_begin)
        VELMORA_ASM_NAME(velmora_embedded_model_begin) ":\n"
        ".incbin \"" VELMORA_EMBEDDED_MODEL_FILE "\"\n"
        ".globl " VELMORA_ASM_NAME(velmora_embedded_model_end) "\n"
        VELMORA_LOCAL_SYMBOL(velmora_embedded_model_end)
        VELMORA_ASM_NAME(velmora_embedded_model_end) ":\n"
        VELMORA_BACK_TO_CODE);

extern "C" const std::uint8_t velmora_embedded_model_begin[];
extern "C" const std::uint8_t velmora_embedded_model_end[];

namespace switcher::constants {

std::span<const std::uint8_t> embedded_model() noexcept {
    return {velmora_embedded_model_begin, velmora_embedded_model_end};
}

}  // namespace switcher::constants
