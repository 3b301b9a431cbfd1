#ifndef VELMORA_CORE_NETWORK_H
#define VELMORA_CORE_NETWORK_H
/*
 * The core's network entry points: the model refresh and the update service. Both block the
 * calling thread for as long as the server takes (the client's time limits bound it), so call
 * them from a worker thread. Both are silent: failures are not reported beyond the fixed answer.
 * core_init must have returned first. Safe to call from several threads at once.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Fetches the published model from the content server (revalidating the cached download in the
 * "remote-config" settings folder by its entity tag) and installs it when its version is later
 * than the program's. Anything that goes wrong leaves the installed model as it was.
 */
void core_refresh_model(void);

/*
 * The newest program version code the update service knows, or 0 when it cannot be asked or
 * answers with no usable number.
 *   running_code: the running version code (YYMMDDNN; reduced modulo 100,000,000 before use).
 *   install_id:   the installation identifier, NUL-terminated UTF-8; sent as "unknown" when it
 *                 is null, not UTF-8 or holds control characters.
 */
uint32_t core_check_update(uint32_t running_code, const char* install_id);

#ifdef __cplusplus
}
#endif

#endif
