#pragma once
// Reading a model for the tool's verbs: a file in the stored (zstd) or the decoded form, or the
// model compiled into the program.

#include "model/logos.h"

#include <cstddef>
#include <optional>
#include <string>

namespace velmora_tool {

struct loaded_model {
    core::Logos logos;
    std::string source;                        // the file name, or "embedded model"
    std::optional<std::size_t> stored_size;    // bytes of the compressed form, when it was compressed
    std::size_t decoded_size = 0;              // bytes of the decoded form
};

// The model, or nullopt with a one-line reason in `error` (unreadable file, damaged compressed
// stream, a decoded form that does not decode).
std::optional<loaded_model> load_model_file(const std::string& path, std::string& error);
std::optional<loaded_model> load_embedded_model(std::string& error);

}  // namespace velmora_tool
