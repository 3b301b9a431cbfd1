#pragma once
// One program per user session. Both names live in the session's own namespace (no "Global\" or
// "Local\" prefix); their handles stay open until the process ends, so the named objects exist
// exactly as long as the program.

namespace switcher {

// Creates the instance mutex. True when another instance of this session already holds it: the
// caller then ends at once, touching nothing. A mutex the system refuses for any other reason
// counts as "no other instance".
bool another_instance_runs() noexcept;

// Creates the running marker, whether or not it already existed.
void mark_running() noexcept;

}  // namespace switcher
