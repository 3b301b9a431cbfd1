#include "ui/dashboard_controller.h"
#include "ui/ui_strings.h"
#include "ui/update_offer_controller.h"
#include "ui/yes_no_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using switcher::call_result;
using switcher::script_arguments;

// A view that remembers every push.
struct recording_view final : switcher::script_view {
    struct push {
        std::string function;
        script_arguments arguments;
    };
    std::vector<push> pushes;
    void call(std::string_view function, const script_arguments& arguments) override {
        pushes.push_back({std::string(function), arguments});
    }
};

switcher::ui_config config() { return switcher::default_ui_config("2026.09.24.1"); }

TEST(DashboardController, OnLoadPushesVersionFlagsColourAndPagesInOrder) {
    recording_view view;
    switcher::dashboard_controller dashboard(config(), {true, false, true}, nullptr);
    ASSERT_EQ(dashboard.handle("on_load", {}, view), call_result::handled);
    std::vector<std::string> order;
    for (const auto& push : view.pushes) order.push_back(push.function);
    EXPECT_EQ(order, (std::vector<std::string>{"API.set_version", "API.set_autoswitching_enabled",
                                                "API.set_singleshift_enabled", "API.set_ai_enabled",
                                                "API.set_accent_color", "API.set_update_url", "API.set_eula_url",
                                                "API.set_contact_url", "API.set_features_url"}));
    EXPECT_EQ(view.pushes[0].arguments, (script_arguments{std::string("2026.09.24.1"), std::string()}));
    EXPECT_EQ(view.pushes[2].arguments, (script_arguments{false}));
    EXPECT_EQ(view.pushes[4].arguments, (script_arguments{std::string("#ffd700")}));
}

struct toggle_case {
    const char* name;
    bool value;
    std::optional<bool> auto_switch, single_shift, ai;
};

class DashboardToggle : public testing::TestWithParam<toggle_case> {};

TEST_P(DashboardToggle, IsOneActionWithOnlyItsFieldSet) {
    std::vector<switcher::ToggleSettingsAction> sent;
    switcher::dashboard_controller dashboard(config(), {}, [&sent](const switcher::Action* action) {
        sent.push_back(*dynamic_cast<const switcher::ToggleSettingsAction*>(action));
    });
    recording_view view;
    ASSERT_EQ(dashboard.handle(GetParam().name, {GetParam().value}, view), call_result::handled);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].auto_switch, GetParam().auto_switch);
    EXPECT_EQ(sent[0].single_shift, GetParam().single_shift);
    EXPECT_EQ(sent[0].ai, GetParam().ai);
    EXPECT_FALSE(sent[0].notify);
    EXPECT_TRUE(view.pushes.empty());
}

INSTANTIATE_TEST_SUITE_P(Toggles, DashboardToggle,
                         testing::Values(toggle_case{"did_toggle_autoswitch", false, false, {}, {}},
                                         toggle_case{"did_toggle_singleshift", true, {}, true, {}},
                                         toggle_case{"did_toggle_ai", false, {}, {}, false}));

TEST(DashboardController, UnknownNamesAndWrongCountsAreNotHandledAndSendNothing) {
    int actions = 0;
    switcher::dashboard_controller dashboard(config(), {}, [&actions](const switcher::Action*) { ++actions; });
    recording_view view;
    EXPECT_EQ(dashboard.handle("did_toggle_autoswitch", {}, view), call_result::not_handled);
    EXPECT_EQ(dashboard.handle("did_toggle_autoswitch", {true, true}, view), call_result::not_handled);
    EXPECT_EQ(dashboard.handle("on_load", {true}, view), call_result::not_handled);
    EXPECT_EQ(dashboard.handle("open_everything", {}, view), call_result::not_handled);
    EXPECT_EQ(dashboard.handle("report_analytics_event", {std::string("Click"), std::string("Version Label")}, view),
              call_result::handled);
    EXPECT_EQ(dashboard.handle("on_dismiss", {}, view), call_result::handled);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(view.pushes.empty());
}

TEST(DashboardLabels, VersionTitleAndTitleColour) {
    EXPECT_EQ(switcher::version_label("2026.09.24.1", ""), "v. 2026.09.24");
    EXPECT_EQ(switcher::version_label("2026.9.4.1", "Lab"), "v. 2026.09.04 Lab");
    EXPECT_EQ(switcher::title_text(""), "Velmora  Switcher");
    EXPECT_EQ(switcher::title_text("Lab"), "Velmora  Switcher  LAB");
    EXPECT_TRUE(switcher::dark_title_on("#ffd700")) << "brightness about 201";
    EXPECT_FALSE(switcher::dark_title_on("#333333"));
    EXPECT_TRUE(switcher::dark_title_on("#fff"));
    EXPECT_FALSE(switcher::dark_title_on("gold"));
}

TEST(UiConfig, OnlyTheConfiguredPagesCountAsLinks) {
    const auto shipped = config();
    EXPECT_TRUE(switcher::is_configured_page(shipped, shipped.eula_url));
    EXPECT_TRUE(switcher::is_configured_page(shipped, shipped.update_url));
    EXPECT_FALSE(switcher::is_configured_page(shipped, shipped.eula_url + "?x"));
    EXPECT_FALSE(switcher::is_configured_page(shipped, "file:///C:/Windows/System32/calc.exe"));
    EXPECT_FALSE(switcher::is_configured_page(shipped, ""));
}

TEST(YesNoController, ReportsTheFirstAnswerOnce) {
    std::vector<bool> answers;
    switcher::yes_no_controller offer([&answers](bool answer) { answers.push_back(answer); });
    recording_view view;
    EXPECT_EQ(offer.handle("on_load", {}, view), call_result::handled);
    EXPECT_EQ(offer.handle("on_decline", {}, view), call_result::handled);
    EXPECT_EQ(offer.handle("on_accept", {}, view), call_result::handled);
    EXPECT_EQ(offer.handle("on_accept", {true}, view), call_result::not_handled);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(UpdateOfferController, PushesTheOfferAndReportsOnce) {
    std::vector<switcher::UpdateResult> results;
    switcher::update_offer_controller offer(config(), "2026.10.01.1", "",
                                            [&results](switcher::UpdateResult result) { results.push_back(result); });
    recording_view view;
    ASSERT_EQ(offer.handle("on_load", {}, view), call_result::handled);
    ASSERT_EQ(view.pushes.size(), 2u);
    EXPECT_EQ(view.pushes[0].arguments, (script_arguments{std::string("2026.10.01.1"), std::string()}));
    EXPECT_EQ(view.pushes[1].arguments, (script_arguments{config().update_url})) << "an empty URL means the update page";
    offer.handle("on_decline", {}, view);
    offer.handle("on_decline", {}, view);
    offer.handle("on_accept", {}, view);
    EXPECT_EQ(results, std::vector<switcher::UpdateResult>{switcher::UpdateResult::declined});
    EXPECT_EQ(switcher::offered_version_suffix("2026.10.01.1", ""), " \xE2\x80\x93 2026.10.01.1");
    EXPECT_EQ(switcher::offered_version_suffix("2026.10.01.1", "Lab"), " Lab \xE2\x80\x93 2026.10.01.1");
}

TEST(UiStrings, EveryLanguageHasEveryText) {
    for (const auto language : {switcher::ui_language::russian, switcher::ui_language::english,
                                switcher::ui_language::german, switcher::ui_language::greek}) {
        const auto& strings = switcher::strings_for(language);
        const auto* first = reinterpret_cast<const char* const*>(&strings);
        const std::size_t count = sizeof(switcher::ui_strings) / sizeof(const char*);
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_NE(first[i], nullptr) << static_cast<int>(language) << " text " << i;
            EXPECT_GT(std::strlen(first[i]), 0u) << static_cast<int>(language) << " text " << i;
        }
    }
    EXPECT_EQ(switcher::ui_language_for(0x0419), switcher::ui_language::russian);
    EXPECT_EQ(switcher::ui_language_for(0x0422), switcher::ui_language::russian) << "Ukrainian";
    EXPECT_EQ(switcher::ui_language_for(0x0423), switcher::ui_language::russian) << "Belarusian";
    EXPECT_EQ(switcher::ui_language_for(0x0807), switcher::ui_language::german) << "Swiss German";
    EXPECT_EQ(switcher::ui_language_for(0x0408), switcher::ui_language::greek);
    EXPECT_EQ(switcher::ui_language_for(0x040C), switcher::ui_language::english) << "French gets English";
    EXPECT_STREQ(switcher::strings_for(switcher::ui_language::russian).autoswitch_label, "Автопереключение");
}

}  // namespace
