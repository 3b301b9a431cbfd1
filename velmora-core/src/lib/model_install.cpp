/*
 * Takes a decoded model record, or a compressed stored image, and turns it into the installed
 * classifier and application rules. install_stored_model decompresses the image, decode_logos
 * reads the record, and install_model checks it with is_installable, builds both states and only
 * then swaps them in. Any failure on the way returns a StoredModelFailure and leaves the installed
 * states untouched; describe turns such a failure into the core's message text.
 */
#include "lib/model_install.h"

#include "lib/core_state.h"
#include "model/install_checks.h"
#include "model/logos_decoder.h"
#include "model/zstd_stream.h"

#include <memory>

namespace core {

std::optional<InstallError> install_model(const Logos& logos) {
    if (!is_installable(logos)) return InstallError::InvalidFormat;
    // Both are built before either is installed, so a model that is half usable changes nothing.
    auto classifier = Classifier::build(*logos.kbm);
    if (!classifier) return InstallError::InvalidFormat;
    auto rules = AppRules::build(*logos.appex);
    if (!rules) return InstallError::InvalidFormat;
    // The built values are moved into const heap objects, so the installed states cannot be
    // changed after the swap.
    auto next_classifier = std::make_unique<const Classifier>(std::move(*classifier));
    auto next_rules = std::make_unique<const AppRules>(std::move(*rules));
    installed_classifier().replace(std::move(next_classifier));
    installed_app_rules().replace(std::move(next_rules));
    return std::nullopt;
}

std::string describe(const StoredModelFailure& failure) {
    if (const auto* error = std::get_if<ModelError>(&failure)) {
        return "Failed to parse model.kbm: " + std::string(model_error_name(*error));
    }
    return "Failed to init classifier: " + std::string(install_error_name(std::get<InstallError>(failure)));
}

std::optional<StoredModelFailure> install_stored_model(std::span<const std::uint8_t> stored) noexcept {
    try {
        std::optional<Logos> logos;
        {
            const decompressed_model decoded = decompress_model(stored);
            if (!decoded) return *decoded.error;
            logos = decode_logos(decoded.bytes);
        }  // the decoded bytes are released before the states are built
        if (!logos) return InstallError::InvalidFormat;
        // A build failure here is an InstallError, which the return converts into that alternative
        // of StoredModelFailure.
        if (const auto error = install_model(*logos)) return *error;
        return std::nullopt;
    } catch (...) {
        return InstallError::InvalidFormat;
    }
}

}  // namespace core
