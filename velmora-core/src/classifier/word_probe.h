#pragma once
// Probe texts: how a word is put to the classifier's dictionary. Keys may carry byte 0x02
// ("start of word") and byte 0x03 ("end of word"); a probe always starts with 0x02 and ends with
// 0x03 only when the word is complete, so an open probe can still meet keys that describe the
// start or the inside of a longer word.

#include <string>
#include <string_view>

namespace core {

inline constexpr char probe_start_marker = '\x02';
inline constexpr char probe_end_marker = '\x03';

// Writes the probe of `word` into `out` (replacing its content; the buffer is reused).
void make_probe(std::string_view word, bool closed, std::string& out);

// The word with the punctuation a typist adds around words taken off, for a second look-up
// when the word as typed found nothing: trailing characters of "!@$^&*()+/?*-" (closed probe)
// or "()!_+=" (open probe), then leading "(" and "-", then white space at both ends.
// A view into `word`.
std::string_view strip_word_punctuation(std::string_view word, bool closed) noexcept;

}  // namespace core
