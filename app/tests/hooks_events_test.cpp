/*
 * Tests window_set, the event type hierarchy and the installed event handler. window_set keeps
 * handles in first-insertion order and rejects duplicates. Events are told apart by their dynamic
 * type, and call_event_handler passes the event's address to whatever function
 * install_event_handler last stored.
 */
#include "actions/actions.h"
#include "hooks/event_handler.h"
#include "hooks/events.h"
#include "hooks/window_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>
#include <vector>

namespace {

using switcher::window_handle;
using switcher::window_set;

std::vector<window_handle> contents(const window_set& set) { return {set.begin(), set.end()}; }

TEST(WindowSet, KeepsFirstInsertionOrderWithoutDuplicates) {
    window_set set;
    EXPECT_TRUE(set.insert(7));
    EXPECT_TRUE(set.insert(3));
    EXPECT_FALSE(set.insert(7));
    EXPECT_TRUE(set.insert(0));
    EXPECT_EQ(contents(set), (std::vector<window_handle>{7, 3, 0}));
    EXPECT_TRUE(set.erase(3));
    EXPECT_FALSE(set.erase(3));
    EXPECT_EQ(contents(set), (std::vector<window_handle>{7, 0}));
    EXPECT_TRUE(set.contains(0));
    // Equality ignores repeats in the list it is built from, so 7, 0, 7 equals 7, 0, but order
    // counts, so 0, 7 differs.
    EXPECT_EQ(set, (window_set{7, 0, 7}));
    EXPECT_NE(set, (window_set{0, 7}));
}

TEST(WindowSet, GrowsBeyondItsInlineRoom) {
    window_set set;
    std::vector<window_handle> expected;
    // Twenty distinct handles from 100 down to 81, each inserted twice; the result must keep
    // descending order with no repeats after the set grows past its inline room.
    for (window_handle h = 100; h > 80; --h) {
        set.insert(h);
        set.insert(h);
        expected.push_back(h);
    }
    EXPECT_EQ(contents(set), expected);
}

// The routines tell events apart by dynamic type alone; a producer's base pointer must still
// reveal the concrete kind.
TEST(EventKinds, AreToldByTheirDynamicType) {
    switcher::KeyEvent key;
    hooks::restore_hook_action restore;
    typing::word_finished_event finished;
    const std::vector<const switcher::Event*> events{&key, &restore, &finished};

    EXPECT_NE(dynamic_cast<const switcher::system_event*>(events[0]), nullptr);
    EXPECT_EQ(dynamic_cast<const switcher::Action*>(events[0]), nullptr);
    EXPECT_NE(dynamic_cast<const switcher::Action*>(events[1]), nullptr);
    const switcher::Event& third = *events[2];
    EXPECT_EQ(typeid(third), typeid(typing::word_finished_event));
    EXPECT_NE(typeid(third), typeid(switcher::Action));
}

TEST(EventKinds, StartEmpty) {
    const switcher::ToggleSettingsAction toggle;
    EXPECT_FALSE(toggle.auto_switch || toggle.single_shift || toggle.ai || toggle.notify);
    EXPECT_FALSE(typing::word_finished_event{}.keystroke);
    EXPECT_EQ(hooks::restore_hook_action{}.hooks, 0);
    const switcher::KeyEvent key;
    EXPECT_EQ(key.modifiers, 0u);
    EXPECT_TRUE(key.windows.empty());
    // The timestamp is set at construction, so it differs from the default time_point.
    EXPECT_NE(key.time, switcher::Event::clock::time_point{});
}

TEST(EventHandler, WithoutOneCallingIsAProgrammingError) {
    // An empty handler is installed, and calling it raises std::bad_function_call rather than
    // being ignored.
    hooks::install_event_handler({});
    EXPECT_THROW(hooks::call_event_handler(switcher::MouseEvent{}), std::bad_function_call);
}

TEST(EventHandler, ReceivesTheEventAndAnswers) {
    const switcher::Event* seen = nullptr;
    hooks::install_event_handler([&seen](const switcher::Event* event) {
        seen = event;
        return false;
    });
    const hooks::active_app_changed changed;
    EXPECT_FALSE(hooks::call_event_handler(changed));
    EXPECT_EQ(seen, &changed);
    // Clears the handler so the stored lambda, which refers to the local seen, cannot be called
    // after this test returns.
    hooks::install_event_handler({});
}

}  // namespace
