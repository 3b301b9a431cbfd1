#include "fix_command.h"

#include "model_option.h"
#include "pair_layouts.h"
#include "typed_text.h"
#include "util/text_conversion.h"
#include "util/utf8.h"
#include "pipeline_typist.h"
#include "typist_runs.h"

#include <istream>
#include <ostream>
#include <string>

namespace velmora_tool {

const std::string fix_usage =
    "usage: velmora fix --pair PAIR [--active LANG] [--model FILE] [--layouts DIR]\n"
    "\n"
    "Reads lines from standard input as they would appear in a window when typed with the\n"
    "layout of LANG active, and prints the text the program would leave: every word is typed\n"
    "key by key with LANG's layout on, and the correction engine decides it as it goes. Spaces,\n"
    "tabs and line ends are kept. Each line ends as if Enter was pressed.\n"
    "\n"
    "  --pair PAIR     the language pair, e.g. ru-en (layouts: " + standard_layout_list(true) + ")\n"
    "  --active LANG   the layout active while typing; without it each word counts as typed in\n"
    "                  the pair's layout that can type it (a word both can type, such as a number,\n"
    "                  keeps the layout of the word before it, the pair's first at a line start)\n"
    "  --model FILE    a model file instead of the one built into the program\n"
    "  --layouts DIR   the folder of the layout DLLs (default: $VELMORA_LAYOUTS, else 'layouts'\n"
    "                  beside the program's folder)\n"
    "\n"
    "A line that is not UTF-8 is printed unchanged, reported on standard error, and makes the\n"
    "exit code 1.\n";

namespace {

using libkeyboard::input_source_ptr;

std::size_t typeable_characters(const libkeyboard::input_source& layout, std::u16string_view text) {
    std::size_t count = 0;
    for (const char16_t c : text) count += can_type(layout, std::u16string_view(&c, 1)) ? 1 : 0;
    return count;
}

// The layout a word was typed in when the text does not say: the one that has keys for it,
// preferring the layout of the word before.
const input_source_ptr& layout_typing(std::u16string_view word, const input_source_ptr& previous,
                                      const input_source_ptr& other) {
    if (can_type(*previous, word)) return previous;
    if (can_type(*other, word)) return other;
    return typeable_characters(*other, word) > typeable_characters(*previous, word) ? other : previous;
}

std::u16string fix_line(pipeline_typist& decider, std::u16string_view line, const layout_pair& pair,
                        const input_source_ptr& active) {
    decider.reset();
    input_source_ptr previous = active ? active : pair.first;
    for (const text_token& token : split_tokens(line)) {
        if (token.white_space) {
            type_token(decider, token.text, *decider.layout(), decider.layout());
            continue;
        }
        const input_source_ptr& other = previous->hkl() == pair.first->hkl() ? pair.second : pair.first;
        const input_source_ptr layout = active ? active : layout_typing(token.text, previous, other);
        type_token(decider, token.text, *layout, layout);
        previous = layout;
    }
    press_enter(decider);
    std::u16string text = decider.window();
    if (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
    return text;
}

}  // namespace

int run_fix(const fix_options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::filesystem::path folder = layouts_folder(options.layouts);
    const auto pair = load_pair_layouts(folder, options.pair, error);
    if (!pair) {
        err << "velmora: " << error << '\n';
        return 1;
    }
    input_source_ptr active;
    if (const auto language = options.active) {
        if (*language == pair->first->language()) {
            active = pair->first;
        } else if (*language == pair->second->language()) {
            active = pair->second;
        } else {
            err << "velmora: --active " << *language << " is not a language of the pair\n";
            return 2;
        }
    }
    if (!install_model_option(options.model, err)) return 1;

    struct input_line {
        std::string text;
        bool had_cr = false;
        bool had_line_end = false;
    };
    std::vector<input_line> lines;
    for (std::string line; std::getline(in, line);) {
        input_line& entry = lines.emplace_back();
        entry.had_line_end = !in.eof();
        entry.had_cr = !line.empty() && line.back() == '\r';
        if (entry.had_cr) line.pop_back();
        entry.text = std::move(line);
    }

    // Each line is fixed in place, on all cores; lines that are not UTF-8 stay as they are.
    for_each_typist_run(folder, *pair, lines.size(),
                        [&](pipeline_typist& decider, std::size_t, std::size_t first, std::size_t last) {
                            for (std::size_t i = first; i < last; ++i) {
                                if (aux::is_valid_utf8(lines[i].text))
                                    lines[i].text = sysutil::to_utf8(fix_line(decider, sysutil::from_utf8(lines[i].text), *pair, active));
                            }
                        });

    int code = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const input_line& line = lines[i];
        if (!aux::is_valid_utf8(line.text)) {
            err << "velmora: line " << i + 1 << ": not UTF-8, left as it is\n";
            code = 1;
        }
        out << line.text;
        if (line.had_cr) out << '\r';
        if (line.had_line_end) out << '\n';
    }
    out.flush();
    return code;
}

}  // namespace velmora_tool
