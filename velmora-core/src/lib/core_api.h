#ifndef VELMORA_CORE_API_H
#define VELMORA_CORE_API_H
/*
 * The classification core's flat interface.
 *
 * Text arguments: every `const char*` is a NUL-terminated byte string that should be UTF-8. The
 * core reads it during the call only and never keeps the pointer. A text that is not valid UTF-8
 * (or a null pointer) does not fail the call: each entry below states the fixed answer it gives
 * then.
 *
 * Memory: no entry allocates memory for the caller. Results are returned by value or written into
 * memory the caller owns and sizes.
 *
 * Threads: core_init must have returned before any other entry is called; after that every entry
 * may be called from any thread at any time. The classifier entries share one lock, and
 * core_app_behavior has its own; each holds its lock for one query only.
 *
 * Errors: no entry throws or lets a C++ exception escape. A failure inside the core (out of memory
 * included) gives the entry's fixed answer. Only core_init ends the process, when the model built
 * into the program is unusable.
 *
 * bool results are one byte holding 0 or 1.
 */

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A rendering of the typed keys: the text and the language pair it is judged against. */
typedef struct CandidateText {
    const char* text;
    const char* lang1; /* language codes of the pair, e.g. "ru" and "en"; their order does not matter */
    const char* lang2;
} CandidateText;

/* A word and the language pair the question is about. */
typedef struct WordQuery {
    const char* word;
    const char* lang1;
    const char* lang2;
} WordQuery;

/* core_pick_candidate answers */
#define CORE_PICK_FIRST 0u
#define CORE_PICK_SECOND 1u
#define CORE_PICK_CONFLICT 64u
#define CORE_PICK_UNDECIDED 255u

/*
 * Decompresses, decodes and installs the model built into the program. Call it once, first thing
 * in the process. Returns only on success. When the built-in model is unusable it writes
 * "Failed to parse model.kbm: <error name>" (the compressed stream is damaged) or
 * "Failed to init classifier: InvalidFormat" (the model does not decode or lacks a required part)
 * and a line end to standard error, and ends the process with std::abort.
 */
void core_init(void);

/*
 * The behaviour mask of an application: bits 0 to 3 are four independent flags of the program's
 * application rules; the result is 0 to 15.
 *   application: the full path of the application's executable.
 *   titles:      its window titles.
 * Either text counts as empty when it is null or not valid UTF-8. Both texts empty, or no model
 * installed: 0. Matching ignores case.
 */
uint8_t core_app_behavior(const char* application, const char* titles);

/*
 * Which of two renderings of the same keys the user meant.
 *   items: `count` records; only a count of exactly 2 is judged. items[0].text is the first
 *          candidate, items[1].text the second; the pair is taken from items[0] only.
 * Answers: CORE_PICK_FIRST (0), CORE_PICK_SECOND (1), CORE_PICK_CONFLICT (64: the model finds
 * the word ambiguous for the pair), CORE_PICK_UNDECIDED (255: no evidence either way).
 * A count other than 2, a null items pointer, or a null or non-UTF-8 text among the first
 * candidate, the second candidate and the pair: 0. A first text that looks like a vehicle plate
 * number: 0; a second one: 1 (decided without the model). No model installed, or an internal
 * failure: 255.
 */
uint8_t core_pick_candidate(const CandidateText* items, int32_t count);

/*
 * Whether a word being typed is complete enough to be judged: true when it ends with a TAB, LF,
 * CR, space or "-", or when it has at least three characters and no upper-case letter after the
 * first. Null or non-UTF-8: false.
 */
bool core_word_ready(const char* word);

/*
 * Whether the model knows the word (as a whole word) for the pair. Null query, or a null or
 * non-UTF-8 text in it: false. No model installed: false.
 */
bool core_is_known_word(const WordQuery* query);

/* core_judge_word answers */
#define CORE_WORD_UNJUDGED 0u
#define CORE_WORD_SCORED 1u
#define CORE_WORD_KNOWN 2u
#define CORE_WORD_AMBIGUOUS 3u

/*
 * What the model finds in one rendering on its own, as core_pick_candidate weighs it (a word is
 * judged as a whole only when it ends with a separator, else as a word being typed).
 * Answers: CORE_WORD_KNOWN (2: a known word, or the start of one, of its language in the pair),
 * CORE_WORD_AMBIGUOUS (3: the model marks it as reading alike in both layouts), CORE_WORD_SCORED
 * (1: neither; `score` then holds the evidence, 0 for none and below 0 for letter sequences
 * typical of the other layout). CORE_WORD_UNJUDGED (0): a null query, a null or non-UTF-8 text in
 * it, a pair the model lacks, or no model installed.
 *   score: caller's memory, may be null; receives the summed weights (0 for CORE_WORD_UNJUDGED).
 * It lets the caller ask for evidence for the text a correction would write, not only against the
 * text it would replace.
 */
uint8_t core_judge_word(const WordQuery* query, int32_t* score);

/*
 * Whether the second capital of a word typed like "HEllo " may be lowered. True only when the
 * word ends with a separator (see core_word_ready), starts with two capitals followed by a small
 * letter (after any leading "(" and '"'), does not look like a plate number typed in Latin
 * letters, and the model does not mark the word's capitals as intended for the pair.
 * Null query, a null or non-UTF-8 text in it, or no model installed: false.
 */
bool core_allows_capital_fix(const WordQuery* query);

/*
 * The language pairs the model judges, as names "first-second" joined by the byte 0x01, in no
 * particular order, written into `buffer` without a terminator.
 *   buffer: caller's memory of at least *length bytes; pass it zero-filled and one byte larger
 *           than the capacity to read the result as a C string.
 *   length: in: the capacity of `buffer`; out: the number of bytes written.
 * Only whole names are written: when the list does not fit, it is cut after the last name (from
 * the start of the list) that fits, so a caller never sees part of a name. A capacity of 0 or
 * less, a null buffer, no model installed, or a list holding a NUL byte (a damaged model) writes
 * 0 bytes. Always returns true (also for a null `length`, which writes nothing).
 */
bool core_language_pairs(char* buffer, int32_t* length);

/*
 * Whether a token (trimmed of white space at both ends) looks like a password, identifier or
 * code rather than a word typed in the wrong layout, e.g. "RiverSide7" or "ab12cd34". Tokens of
 * fewer than 8 characters are never mixed tokens. Null or non-UTF-8: false.
 */
bool core_is_mixed_token(const char* token);

#ifdef __cplusplus
}
#endif

#endif /* VELMORA_CORE_API_H */
