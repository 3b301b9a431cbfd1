#include "pick_command.h"

#include "classifier/language_pair.h"
#include "lib/core_api.h"
#include "lib/core_state.h"
#include "model_option.h"

#include <istream>
#include <ostream>
#include <string_view>

namespace velmora_tool {

const char* const pick_usage =
    "usage: velmora pick --pair PAIR [--model FILE] [--] [FIRST SECOND]\n"
    "\n"
    "Asks the core which of two renderings of the same keys was meant, for the language pair\n"
    "PAIR (for example ru-en), with the model built into the program or the model FILE (stored\n"
    "or decoded form).\n"
    "\n"
    "With FIRST and SECOND: prints the answer of core_pick_candidate on the first line (0 first,\n"
    "1 second, 64 conflict, 255 undecided), then one line per word:\n"
    "  first|second <TAB> verdict <TAB> score <TAB> word\n"
    "where the verdict is PairAbsent, Scored, Known or Ambiguous.\n"
    "\n"
    "Without words: reads lines FIRST<TAB>SECOND from standard input and prints one answer per\n"
    "line. A line without exactly one TAB (or with a NUL byte) prints '-' in its place, is\n"
    "reported on standard error with its line number, and makes the exit code 1; the other\n"
    "lines are still answered.\n";

namespace {

unsigned pick(const std::string& first, const std::string& second, const core::LanguagePair& pair) {
    const CandidateText items[2] = {{first.c_str(), pair.first.c_str(), pair.second.c_str()},
                                    {second.c_str(), pair.first.c_str(), pair.second.c_str()}};
    return core_pick_candidate(items, 2);
}

void print_verdict(std::ostream& out, std::string_view role, const std::string& word, const core::LanguagePair& pair) {
    const auto verdict = core::installed_classifier().read([&](const core::Classifier* classifier) {
        return classifier != nullptr ? classifier->score_word(word, pair, false) : core::Verdict{};
    });
    out << role << '\t' << core::verdict_kind_name(verdict.kind) << '\t' << verdict.score << '\t' << word << '\n';
}

int pick_lines(std::istream& in, std::ostream& out, std::ostream& err, const core::LanguagePair& pair) {
    int code = 0;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos ||
            line.find('\0') != std::string::npos) {
            out << "-\n";
            err << "velmora: line " << number << ": expected FIRST<TAB>SECOND\n";
            code = 1;
            continue;
        }
        out << pick(line.substr(0, tab), line.substr(tab + 1), pair) << '\n';
    }
    return code;
}

}  // namespace

int run_pick(const pick_options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const core::LanguagePair pair = *core::parse_language_pair(options.pair);
    if (!install_model_option(options.model, err)) return 1;
    if (options.words.empty()) return pick_lines(in, out, err, pair);

    const std::string& first = options.words[0];
    const std::string& second = options.words[1];
    out << pick(first, second, pair) << '\n';
    print_verdict(out, "first", first, pair);
    print_verdict(out, "second", second, pair);
    return 0;
}

}  // namespace velmora_tool
