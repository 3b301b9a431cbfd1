#pragma once
// A model that knows a handful of words of the pair ru-en, for the tests of the verbs that type
// text (fix, eval), and the arguments that point those verbs at it and at the test layouts.

#include "support/model_builder.h"
#include "temp_file.h"

#include <string>
#include <vector>

namespace cli_test {

inline model_support::ModelBuilder decider_model() {
    using model_support::start_key;
    using model_support::word_key;
    model_support::ModelBuilder model;
    model.shipped_pairs();
    // As in the shipped model, a known word is known on the full stop after it too.
    model.keys({start_key("прив"), word_key("мир"), start_key("мир."), word_key("пока")}, {{0, 0, {0}}});
    model.key(start_key("hello"), {{0, 0, {0}}, {0, 5, {}}});
    model.key(start_key("world"), {{0, 0, {0}}});
    // привет and мир typed with the English layout on.
    model.key(start_key("ghb"), {{0, -4, {}}});
    model.key(start_key("vbh"), {{0, -4, {}}});
    // не typed in the English layout is an English-looking word: ambiguous for the pair.
    model.key(word_key("yt"), {{0, 0, {}}});
    model.app_rule({"notepad"}, {0x1101});
    return model;
}

// The model as a file, kept for the test's life.
class DeciderModelFile {
public:
    DeciderModelFile() : file_(decider_model().stored()) {}
    std::string path() const { return file_.path(); }

    // "--model FILE --layouts DIR" followed by `args`.
    std::vector<std::string> with(std::vector<std::string> args) const {
        args.insert(args.begin() + 1, {"--model", path(), "--layouts", VELMORA_TEST_LAYOUTS});
        return args;
    }

private:
    TempFile file_;
};

}  // namespace cli_test
