/*
 * Maps the pipeline's error codes to their enumerator names, for messages such as the ones
 * describe builds.
 */
#include "model/model_error.h"

namespace core {

std::string_view model_error_name(ModelError error) noexcept {
    switch (error) {
        case ModelError::MustUseHTTPS: return "MustUseHTTPS";
        case ModelError::NetworkError: return "NetworkError";
        case ModelError::MalformedData: return "MalformedData";
        case ModelError::BadMessageDsa: return "BadMessageDsa";
        case ModelError::BadPublicKey: return "BadPublicKey";
        case ModelError::CouldNotFindCachedFile: return "CouldNotFindCachedFile";
        case ModelError::CouldNotOpenCachedFile: return "CouldNotOpenCachedFile";
    }
    // Reached only for a value outside the enumerators, such as one made by casting an arbitrary
    // byte, since every listed case returns above.
    return "unknown";
}

std::string_view install_error_name(InstallError error) noexcept {
    switch (error) {
        case InstallError::InvalidFormat: return "InvalidFormat";
    }
    return "unknown";
}

}  // namespace core
