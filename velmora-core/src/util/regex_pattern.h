#pragma once
// A compiled PCRE2 pattern for UTF-8 subjects, shareable by all threads.
//
// Patterns are compiled in UTF mode: "." is any code point except a line feed and (?i) is
// Unicode caseless matching. With char_classes::unicode, \d, \w, \s and the POSIX classes
// cover all of Unicode; with char_classes::ascii they keep to ASCII (so [[:punct:]] does not
// take a « or a ¿).

#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace aux {

enum class char_classes { unicode, ascii };

class regex_pattern {
public:
    // Throws std::invalid_argument with the engine's message when `pattern` does not compile.
    explicit regex_pattern(std::string_view pattern, char_classes classes = char_classes::unicode);
    ~regex_pattern();
    regex_pattern(const regex_pattern&) = delete;
    regex_pattern& operator=(const regex_pattern&) = delete;

    // True when the pattern matches anywhere in `subject` (only at its start if the pattern
    // is anchored). `subject` must be valid UTF-8: it is not checked again. Match blocks are
    // pooled, so a search does not allocate once the pool is warm. Throws std::runtime_error
    // when the engine gives up (match or memory limits).
    bool search(std::string_view subject) const;

private:
    pcre2_real_code_8* code_;
};

}  // namespace aux
