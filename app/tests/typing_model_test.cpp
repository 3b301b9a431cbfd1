// The typing model: how keys become the word in progress and the finished words, and the Shift
// tap recogniser's timing.
#include "actions/actions.h"
#include "hooks/virtual_keys.h"
#include "libkeyboard/directory_layout_system.h"
#include "libkeyboard/input_source_cache.h"
#include "simulation/fixed_layout_service.h"
#include "support/recording_desktop.h"
#include "support/standard_layouts.h"
#include "typing/correction_engine.h"
#include "typing/event_routine.h"
#include "typing/smarttype_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace vk = switcher::vk;
using libkeyboard::hkl_t;
using switcher::KeyEvent;
using switcher::transition_kind;

using velmora_test::english;
using velmora_test::german;
using velmora_test::russian;

struct key_def {
    std::uint32_t vk;
    std::uint32_t scan;
};

constexpr key_def key_a{'A', 0x1E}, key_b{'B', 0x30}, key_c{'C', 0x2E}, key_d{'D', 0x20}, key_e{'E', 0x12};
constexpr key_def key_space{vk::space, 0x39}, key_minus{0xBD, 0x0C}, key_enter{vk::return_key, 0x1C};
constexpr key_def key_back{vk::back, 0x0E}, key_left{vk::left, 0x4B}, key_delete{vk::delete_key, 0x53};
constexpr key_def key_tab{vk::tab, 0x0F};

class TypingModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        libkeyboard::input_source_cache sources(std::make_shared<libkeyboard::directory_layout_system>(VELMORA_TEST_LAYOUTS));
        desktop.set_layouts({sources.get(english), sources.get(russian), sources.get(german)});
        // The routine's nested call for its own word-end events, as far as the typing model goes.
        sink = [this](const switcher::Action* action) {
            actions.push_back(typeid(*action).name());
            typing::update_typing(state, desktop, *action);
        };
    }

    void key(key_def k, transition_kind transition, std::uint32_t modifiers = 0)
    {
        KeyEvent event;
        event.vk_code = k.vk;
        event.scan_code = k.scan;
        event.layout = english;
        event.transition = transition;
        event.modifiers = modifiers;
        typing::track_word_end(state, context, event, sink);
        typing::update_typing(state, desktop, event);
    }
    void press(key_def k, std::uint32_t modifiers = 0)
    {
        key(k, transition_kind::down, modifiers);
        key(k, transition_kind::up, modifiers);
    }
    void type(std::initializer_list<key_def> keys)
    {
        for (const auto k : keys)
            press(k);
    }
    std::u16string word() const { return state.current_layout->text_for_scan_keys(state.word_keys); }
    int words_finished() const
    {
        int count = 0;
        for (const auto& name : actions)
            count += name == typeid(typing::word_finished_event).name();
        return count;
    }

    typing::smarttype_state state;
    velmora_test::recording_desktop desktop;
    typing::routine_context context{desktop};
    std::vector<std::string> actions;
    typing::action_sink sink;
};

TEST_F(TypingModel, AKeyAfterASpaceFinishesTheWordWithItsSeparators)
{
    type({key_a, key_b, key_c, key_space, key_d});
    ASSERT_EQ(state.history.size(), 1u);
    EXPECT_EQ(state.history.back(), u"abc ");
    EXPECT_EQ(words_finished(), 1);
    EXPECT_EQ(word(), u"d");
}

TEST_F(TypingModel, AHyphenStaysTheFirstKeyOfTheNextWord)
{
    type({key_a, key_b, key_c, key_minus, key_d, key_e});
    EXPECT_EQ(state.history.back(), u"abc-");
    EXPECT_EQ(word(), u"-de");
}

TEST_F(TypingModel, BackspaceRemovesOneKeystrokeAndNothingOnAnEmptyWord)
{
    type({key_a, key_b, key_back});
    EXPECT_EQ(word(), u"a");
    type({key_back, key_back});
    EXPECT_EQ(word(), u"");
}

TEST_F(TypingModel, ShortcutsAndNavigationKeysEndAndClearTheWord)
{
    struct chord {
        const char* name;
        key_def key;
        std::uint32_t modifiers;
    };
    const chord chords[] = {
        {"Ctrl+C", key_c, switcher::modifier_ctrl},
        {"Alt+Tab", key_tab, switcher::modifier_alt},
        {"Win+E", key_e, switcher::modifier_win},
        {"Left", key_left, 0},
        {"Delete", key_delete, 0},
    };
    for (const auto& c : chords) {
        SCOPED_TRACE(c.name);
        actions.clear();
        type({key_a, key_space, key_b});
        press(c.key, c.modifiers);
        EXPECT_TRUE(state.word_keys.empty());
        EXPECT_EQ(words_finished(), 2);  // the space's word, then the chord's
    }
}

TEST_F(TypingModel, EnterClearsTheHistoryButIsRecordedInTheWord)
{
    type({key_a, key_space, key_b, key_enter});
    EXPECT_TRUE(state.history.empty());
    EXPECT_EQ(word(), u"b\r");
}

TEST_F(TypingModel, AClickClearsTheWordAndForgetsKeysReleasedUnseen)
{
    type({key_a, key_space, key_b});
    key({vk::lshift, 0x2A}, transition_kind::down);
    switcher::MouseEvent click;
    typing::update_typing(state, desktop, click);
    EXPECT_TRUE(state.word_keys.empty());
    EXPECT_TRUE(state.history.empty());
    EXPECT_FALSE(state.held.keys_down.at(vk::lshift));  // the desktop says it is up

    desktop.keys_down.insert(vk::lshift);
    key({vk::lshift, 0x2A}, transition_kind::down);
    typing::update_typing(state, desktop, click);
    EXPECT_TRUE(state.held.keys_down.at(vk::lshift));
}

TEST_F(TypingModel, HistoryAndHeldBackPhraseStayBounded)
{
    for (int i = 0; i < 40; ++i)
        type({key_a, key_b, key_space});
    type({key_c, key_d, key_space, key_e});
    EXPECT_LE(state.history.size(), typing::smarttype_state::history_limit);
    EXPECT_EQ(state.history.back(), u"cd ");

    for (int i = 0; i < 100; ++i)
        state.phrase.hold_back_word(u"word ");
    state.phrase.hold_back_word(u"last ");
    EXPECT_LE(state.phrase.pending_phrase.size(), typing::held_phrase::limit);
    EXPECT_TRUE(state.phrase.pending_phrase.starts_with(u"word "));  // whole words were dropped
    EXPECT_TRUE(state.phrase.pending_phrase.ends_with(u"last "));
}

TEST_F(TypingModel, TheLanguagePairIsTheOneEarliestInTheSwitchingOrder)
{
    const auto pair = typing::choose_language_pair(desktop.layout_service(), {"ru-de", "ru-en"});
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first->hkl(), english);
    EXPECT_EQ(pair->second->hkl(), russian);
    EXPECT_FALSE(typing::choose_language_pair(desktop.layout_service(), {"el-en"}));
}

// ---- The Shift tap recogniser ----------------------------------------------------------------

struct timed_key {
    std::uint32_t vk;
    transition_kind transition;
    int at_ms;
};

struct gesture_case {
    const char* name;
    std::vector<timed_key> keys;
    int state;
};

class ShiftGesture : public ::testing::TestWithParam<gesture_case> {};

TEST_P(ShiftGesture, ReachesItsState)
{
    typing::shift_tap_recognizer gesture;
    const auto start = switcher::Event::clock::time_point{} + std::chrono::hours(1);
    gesture.last_other_time = start;
    for (const auto& k : GetParam().keys) {
        KeyEvent event;
        event.vk_code = k.vk;
        event.transition = k.transition;
        event.time = start + std::chrono::milliseconds(k.at_ms);
        gesture.feed(event);
    }
    EXPECT_EQ(gesture.state, GetParam().state);
}

constexpr auto pressed = transition_kind::down;
constexpr auto released = transition_kind::up;

INSTANTIATE_TEST_SUITE_P(Taps, ShiftGesture, ::testing::Values(
    gesture_case{"tap_after_quiet", {{vk::lshift, pressed, 150}, {vk::lshift, released, 400}}, typing::shift_tap_recognizer::tapped},
    gesture_case{"shift_right_after_a_key", {{'A', released, 100}, {vk::lshift, pressed, 150}, {vk::lshift, released, 200}}, typing::shift_tap_recognizer::idle},
    gesture_case{"held_until_repeat", {{vk::lshift, pressed, 150}, {vk::lshift, pressed, 650}, {vk::lshift, released, 700}}, typing::shift_tap_recognizer::idle},
    gesture_case{"capital_letter", {{vk::lshift, pressed, 150}, {'A', pressed, 200}, {'A', released, 250}, {vk::lshift, released, 300}}, typing::shift_tap_recognizer::idle},
    gesture_case{"double_tap", {{vk::rshift, pressed, 150}, {vk::rshift, released, 200}, {vk::rshift, pressed, 450}, {vk::rshift, released, 900}}, typing::shift_tap_recognizer::double_tapped},
    gesture_case{"second_press_too_late", {{vk::lshift, pressed, 150}, {vk::lshift, released, 200}, {vk::lshift, pressed, 500}}, typing::shift_tap_recognizer::pressed},
    gesture_case{"second_release_too_late", {{vk::lshift, pressed, 150}, {vk::lshift, released, 200}, {vk::lshift, pressed, 400}, {vk::lshift, released, 950}}, typing::shift_tap_recognizer::idle},
    gesture_case{"other_shift_second", {{vk::lshift, pressed, 150}, {vk::lshift, released, 200}, {vk::rshift, pressed, 300}}, typing::shift_tap_recognizer::idle}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CorrectionWatch, ReadyOnlyWhenTheRetypedTextStartsWithTheReplacedOne)
{
    typing::correction_watch watch;
    watch.set_phase(typing::correction_watch::watching);
    watch.replaced = u"ghbdtn";
    watch.observe(u"ghbdtnb ");  // the word went on after the correction
    EXPECT_EQ(watch.replaced, u"ghbdtnb");
    watch.set_phase(typing::correction_watch::retyping);
    watch.observe(u"ghb");
    watch.maybe_ready();
    EXPECT_EQ(watch.phase, typing::correction_watch::retyping);
    watch.observe(u"ghbdtnb ");
    watch.maybe_ready();
    EXPECT_EQ(watch.phase, typing::correction_watch::ready);
    watch.set_phase(typing::correction_watch::idle);
    EXPECT_TRUE(watch.replaced.empty() && watch.retyped.empty());
}

}  // namespace
