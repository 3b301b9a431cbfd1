#include "util/regex_pattern.h"

#include <pcre2.h>

#include <array>
#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>

namespace aux {

namespace {

std::string error_text(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    return length < 0 ? "PCRE2 error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buffer));
}

struct compile_context_deleter {
    void operator()(pcre2_compile_context* context) const noexcept { pcre2_compile_context_free(context); }
};

// Match blocks shared by every pattern and thread. Only match/no-match is ever asked, so one
// pair of offsets is enough whatever the pattern's groups, and PCRE2 keeps its backtracking
// frames in the block between matches: once the pool has a block for each thread that searches
// at the same moment, no search allocates.
//
// Not thread_local: in the static mingw-w64 build a thread_local's storage is freed before its
// destructor runs at thread exit, which corrupted the heap there. A few atomic slots do the
// same job: taking a block is one exchange and giving it back one compare-exchange.
class match_data_pool {
public:
    pcre2_match_data* take() {
        for (std::atomic<pcre2_match_data*>& slot : slots_) {
            if (slot.load(std::memory_order_relaxed) == nullptr) continue;
            if (pcre2_match_data* data = slot.exchange(nullptr, std::memory_order_acquire)) return data;
        }
        pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
        if (data == nullptr) throw std::bad_alloc();
        return data;
    }

    void give_back(pcre2_match_data* data) noexcept {
        for (std::atomic<pcre2_match_data*>& slot : slots_) {
            pcre2_match_data* empty = nullptr;
            if (slot.load(std::memory_order_relaxed) == nullptr &&
                slot.compare_exchange_strong(empty, data, std::memory_order_release, std::memory_order_relaxed)) {
                return;
            }
        }
        pcre2_match_data_free(data);  // more searches at once than slots: this one is not kept
    }

private:
    std::array<std::atomic<pcre2_match_data*>, 16> slots_{};
};

// Never destroyed, so a search that runs while the process exits still finds it.
match_data_pool& shared_pool() {
    static match_data_pool& pool = *new match_data_pool;
    return pool;
}

// Holds a block for the duration of one search.
class pooled_match_data {
public:
    pooled_match_data() : data_(shared_pool().take()) {}
    ~pooled_match_data() { shared_pool().give_back(data_); }
    pooled_match_data(const pooled_match_data&) = delete;
    pooled_match_data& operator=(const pooled_match_data&) = delete;
    pcre2_match_data* get() const noexcept { return data_; }

private:
    pcre2_match_data* data_;
};

}  // namespace

regex_pattern::regex_pattern(std::string_view pattern, char_classes classes) {
    const std::unique_ptr<pcre2_compile_context, compile_context_deleter> context(pcre2_compile_context_create(nullptr));
    if (!context) throw std::bad_alloc();
    // Fixed here rather than left to how the library was built: "." must stop at a line feed only.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);

    std::uint32_t options = PCRE2_UTF;
    if (classes == char_classes::unicode) options |= PCRE2_UCP;
    int error = 0;
    PCRE2_SIZE error_offset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                          &error_offset, context.get());
    if (code_ == nullptr) {
        if (error == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
        throw std::invalid_argument("regex \"" + std::string(pattern) + "\" at " + std::to_string(error_offset) +
                                    ": " + error_text(error));
    }
    // Where the library has a JIT the matches run several times faster; without one (the
    // Windows build) pcre2_match interprets, with the same results.
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
}

regex_pattern::~regex_pattern() { pcre2_code_free(code_); }

bool regex_pattern::search(std::string_view subject) const {
    // A view may be empty with a null data pointer, which PCRE2 rejects even for length 0.
    static constexpr char empty_subject[] = "";
    const char* data = subject.data() != nullptr ? subject.data() : empty_subject;
    const pooled_match_data match_data;
    const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(data), subject.size(), 0,
                                   PCRE2_NO_UTF_CHECK, match_data.get(), nullptr);
    // 0 would mean a match whose offsets did not fit; either way it matched.
    if (result >= 0) return true;
    if (result == PCRE2_ERROR_NOMATCH) return false;
    if (result == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    throw std::runtime_error("regex match failed: " + error_text(result));
}

}  // namespace aux
