#pragma once
// A small model in the shape of the shipped one: the pairs ru-en, el-en and ru-de, a few dozen
// classifier keys (rows like the shipped model's, plus a handful of words of each pair and their
// wrong-layout renderings) and application rules, for tests and benchmarks that need to know
// what the model answers.

#include "model_builder.h"

namespace model_support {

inline ModelBuilder small_model() {
    ModelBuilder model;
    model.shipped_pairs();

    // Known words: one zero-weight feature with the "known" bit.
    model.keys({word_key("-же"), word_key("-как"), start_key("прив"), start_key("спасиб"), word_key("пока"),
                word_key("мир"), start_key("word")},
               {{0, 0, {0}}});
    model.key(start_key("hello"), {{0, 0, {0}}, {0, 5, {}}});
    model.key(start_key("world"), {{0, 0, {0}}});
    model.key(start_key("thank"), {{0, 0, {0}}});
    model.key(start_key("danke"), {{2, 0, {0}}});
    model.key(start_key("hallo"), {{2, 0, {0}}});
    model.key(start_key("καλη"), {{1, 0, {0}}});
    model.key(start_key("ευχαριστ"), {{1, 0, {0}}});
    model.key(word_key("λογος"), {{1, 0, {0}}});
    model.key(start_key("mcdonald"), {{0, 0, {0, 2}}});

    // Wrong-layout renderings: negative weights, spread over start keys and inner keys.
    model.key(start_key("ghb"), {{0, -4, {}}});       // привет typed in the English layout
    model.key("dtn", {{0, -5, {}}});
    model.key(start_key("cgfcb"), {{0, -7, {}}});     // спасибо
    model.key(start_key("цщкд"), {{0, -6, {}}});      // world typed in the Russian layout
    model.key(start_key("ерфтл"), {{0, -6, {}}});     // thank
    model.key(start_key("рфдд"), {{2, -5, {}}});      // hallo
    model.key(start_key("вфтлу"), {{2, -6, {}}});     // danke
    model.key(start_key("kalhm"), {{1, -6, {}}});     // καλημέρα typed in the English layout
    model.key(start_key("eyxarist"), {{1, -6, {}}});  // ευχαριστώ
    model.key("#00b", {{0, -3, {}}});

    // Rows as the shipped model has them.
    model.key(word_key("ababa"), {{0, 0, {}}, {1, 0, {}}, {1, 5, {}}, {2, 0, {}}, {2, 5, {}}});
    model.key(word_key("AT&T"), {{0, 0, {0, 1, 2}}, {0, 5, {1, 2}}});
    model.key(word_key("an"), {{0, 0, {0, 1}}, {0, 5, {}}, {1, 0, {}}});

    // Application rules: fragments of lower-cased paths and titles.
    model.app_rule({"1password"}, {0x1102, 0x2102});
    model.app_rule({"acrobat reader", "acrord32"}, {0x1106, 0x1107, 0x1109});
    model.app_rule({"androidstudio"}, {0x1402});
    std::vector<std::string> letters = {"а", "excel"};
    for (char letter = 'b'; letter <= 'z'; ++letter) letters.emplace_back(1, letter);
    model.app_rule(letters, {0x1104});
    model.app_rule({"safari.app"}, {0x2101});
    model.app_rule({"com.apple.terminal"}, {0x2205, 0x2206});
    return model;
}

}  // namespace model_support
