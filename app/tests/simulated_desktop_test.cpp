// The simulated desktop's own mechanics, with a handler of the test's own: what the scenario tests
// on the real pipeline take for granted about the desktop they run on.
#include "simulation/desktop_simulation.h"

#include "desktop/clipboard.h"
#include "desktop/timers.h"
#include "hooks/virtual_keys.h"
#include "simulation/simulated_clipboard.h"
#include "simulation/simulated_desktop.h"
#include "simulation/virtual_clock.h"
#include "desktop/desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

namespace vk = switcher::vk;
using namespace std::chrono_literals;
using switcher::desktop_simulation;
using switcher::KeyEvent;
using switcher::transition_kind;

struct seen_key {
    std::uint32_t vk;
    transition_kind transition;
    std::uint32_t modifiers;
    libkeyboard::hkl_t layout;
};

class SimulatedDesktop : public ::testing::Test {
protected:
    SimulatedDesktop()
    {
        desktop.open_window({.image_path = u"C:\\Windows\\notepad.exe", .title = u"Untitled - Notepad"});
        // Records every key event and lets it pass, unless `on_key` says otherwise.
        desktop.set_event_handler([this](const switcher::Event* event) {
            const auto* key = dynamic_cast<const KeyEvent*>(event);
            if (!key)
                return true;
            seen.push_back({key->vk_code, key->transition, key->modifiers, key->layout});
            return on_key ? on_key(*key) : true;
        });
    }

    void send(void (*fill)(sysutil::input_builder&))
    {
        auto builder = desktop.new_input_builder();
        fill(*builder);
        builder->send();
    }

    desktop_simulation simulation{VELMORA_TEST_LAYOUTS, {"en", "ru", "de"}};
    switcher::simulated_desktop& desktop = simulation.desktop();
    std::vector<seen_key> seen;
    std::function<bool(const KeyEvent&)> on_key;
};

TEST_F(SimulatedDesktop, EachHotkeySettingSwitchesWithItsChordAfterThePickupDelay)
{
    struct Case {
        const char16_t* hotkey;
        std::vector<std::uint16_t> chord;
        bool switches;
    };
    const Case cases[] = {
        {u"1", {vk::lmenu, vk::lshift}, true},
        {u"2", {vk::lshift, vk::lcontrol}, true},
        {u"4", {vk::oem_3}, true},
        {u"3", {vk::lmenu, vk::lshift}, false},
        {u"1", {vk::lshift, vk::lcontrol}, false},
    };
    const auto english = simulation.layout("en");
    const auto russian = simulation.layout("ru");
    desktop.set_pickup_delay(50ms);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hotkey " << std::string(c.hotkey, c.hotkey + 1) << ", chord of "
                                        << c.chord.size());
        const auto window = desktop.open_window({.layout = english});
        desktop.settings().write_toggle_value(u"Language Hotkey", c.hotkey);
        for (const auto key : c.chord)
            desktop.key_down(key);
        for (auto key = c.chord.rbegin(); key != c.chord.rend(); ++key)
            desktop.key_up(*key);
        // The same physical key before and after the pickup.
        desktop.type_as(u"f", *english);
        desktop.advance(49ms);
        EXPECT_EQ(desktop.layout(), english);
        desktop.advance(1ms);
        EXPECT_EQ(desktop.layout(), c.switches ? russian : english);
        desktop.type_as(u"f", *english);
        EXPECT_EQ(desktop.window(window).field.text(), c.switches ? u"fа" : u"ff");
    }
}

TEST_F(SimulatedDesktop, TwoChordsBeforeThePickupMoveTwoStepsAndTheCycleWraps)
{
    desktop.set_pickup_delay(30ms);
    desktop.press_chord({vk::lmenu, vk::lshift});
    desktop.press_chord({vk::lmenu, vk::lshift});
    desktop.advance(30ms);
    EXPECT_EQ(desktop.layout(), simulation.layout("de"));
    desktop.press_chord({vk::lmenu, vk::lshift});
    desktop.advance(30ms);
    EXPECT_EQ(desktop.layout(), simulation.layout("en"));
    // Another key pressed while the chord is held is a shortcut, not a switch.
    desktop.key_down(vk::lmenu);
    desktop.key_down(vk::lshift);
    desktop.press('F');
    desktop.key_up(vk::lshift);
    desktop.key_up(vk::lmenu);
    desktop.advance(30ms);
    EXPECT_EQ(desktop.layout(), simulation.layout("en"));
    EXPECT_EQ(desktop.text(), u"");
}

TEST_F(SimulatedDesktop, KeyEventsCarryTheTargetLayoutAndTheModifiersHeldBeforeTheKey)
{
    desktop.type(u"A");
    const std::vector<std::uint32_t> keys = {vk::lshift, 'A', 'A', vk::lshift};
    ASSERT_EQ(seen.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(seen[i].vk, keys[i]) << i;
        EXPECT_EQ(seen[i].layout, 0x04090409u) << i;
    }
    EXPECT_EQ(seen[0].modifiers, 0u) << "the Shift key-down does not see itself held";
    EXPECT_EQ(seen[1].modifiers, switcher::modifier_left_shift);
    EXPECT_EQ(seen[3].modifiers, switcher::modifier_left_shift);
    desktop.press(vk::capital);
    desktop.press('B');
    EXPECT_EQ(seen.back().modifiers, switcher::modifier_caps_lock);
    EXPECT_EQ(desktop.text(), u"AB");
}

TEST_F(SimulatedDesktop, SynthesizedBatchesWaitForTheHandlerAndNeverReachIt)
{
    // On the user's 'x' the handler types a correction; the desktop must hold it back until the
    // handler returns, apply the user's key first, and keep the injected keys from the handler.
    std::u16string text_inside_handler = u"unset";
    on_key = [&](const KeyEvent& key) {
        if (key.vk_code == 'X' && key.transition == transition_kind::down) {
            send([](sysutil::input_builder& b) {
                b.key_down(vk::back);
                b.key_up(vk::back);
                b.unicode_down(u'я');
                b.unicode_up(u'я');
            });
            send([](sysutil::input_builder& b) {
                b.unicode_down(u'!');
                b.unicode_up(u'!');
            });
            text_inside_handler = desktop.text();
        }
        return true;
    };
    desktop.type(u"ax");
    EXPECT_EQ(text_inside_handler, u"a");
    EXPECT_EQ(desktop.text(), u"aя!");
    EXPECT_EQ(desktop.inputs_synthesized(), 6u);
    for (const seen_key& key : seen)
        EXPECT_TRUE(key.vk == 'A' || key.vk == 'X') << "an injected key reached the handler: " << key.vk;
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(SimulatedDesktop, SwallowedKeysDoNotReachTheTargetButWhatTheHandlerSendsDoes)
{
    on_key = [&](const KeyEvent& key) {
        if (key.vk_code != 'F')
            return true;
        if (key.transition == transition_kind::down)
            send([](sysutil::input_builder& b) {
                b.unicode_down(u'а');
                b.unicode_up(u'а');
            });
        return false;
    };
    desktop.type(u"ff");
    EXPECT_EQ(desktop.text(), u"аа");
}

TEST_F(SimulatedDesktop, SynthesizedSwitchChordSwitchesTheTarget)
{
    send([](sysutil::input_builder& b) {
        b.key_down(vk::lmenu);
        b.key_down(vk::lshift);
        b.key_up(vk::lshift);
        b.key_up(vk::lmenu);
    });
    EXPECT_EQ(desktop.layout(), simulation.layout("ru"));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(desktop.is_key_down(vk::shift));
}

TEST_F(SimulatedDesktop, ClipboardAnswersACopyOnlyAfterTheCopyDelay)
{
    simulation.clipboard().set_copy_delay(100ms);
    desktop.type(u"hello world");
    desktop.select(6, 11);
    desktop.press_chord({vk::lcontrol, 'C'});
    EXPECT_EQ(desktop.clipboard().text(), std::nullopt);
    desktop.advance(99ms);
    EXPECT_EQ(desktop.clipboard().text(), std::nullopt);
    desktop.advance(1ms);
    EXPECT_EQ(desktop.clipboard().text(), u"world");

    desktop.clipboard().set_text(u"там");
    desktop.press_chord({vk::lcontrol, 'V'});
    EXPECT_EQ(desktop.text(), u"hello там");
}

TEST_F(SimulatedDesktop, SleepPassesTimeWithoutFiringTimersAndAdvanceFiresThemInOrder)
{
    std::vector<int> fired;
    desktop.timers().run_after(20ms, [&] { fired.push_back(20); });
    desktop.timers().run_after(10ms, [&] {
        fired.push_back(10);
        // Sent from a timer: delivered once the callable returns.
        auto builder = desktop.new_input_builder();
        builder->unicode_down(u'z');
        builder->unicode_up(u'z');
        builder->send();
        fired.push_back(desktop.text() == u"" ? 1 : 0);
    });
    desktop.sleep(50ms);
    EXPECT_TRUE(fired.empty());
    desktop.advance(0ms);
    EXPECT_EQ(fired, (std::vector<int>{10, 1, 20}));
    EXPECT_EQ(desktop.text(), u"z");
}

TEST_F(SimulatedDesktop, DeadKeysComposeThroughTheTargetLayout)
{
    desktop.open_window({.layout = simulation.layout("de")});
    desktop.type(u"â ");
    EXPECT_EQ(desktop.text(), u"â ");
}

TEST_F(SimulatedDesktop, ForegroundWindowAnswersForItsProcessTitleAndClass)
{
    auto& d = desktop;
    const auto window = d.foreground_window();
    std::u16string title;
    d.window_title(window, title);
    EXPECT_EQ(title, u"Untitled - Notepad");
    EXPECT_EQ(d.process_image_path(d.window_process(window)), u"C:\\Windows\\notepad.exe");
    EXPECT_EQ(d.window_process(0), 0u);
}

}  // namespace
