#include "fake_server.h"
#include "prefs/prefs.h"
#include "support/scratch_folder.h"
#include "util/thread_pool.h"
#include "updates/appcast.h"
#include "updates/appcast_checker.h"
#include "updates/offered_version.h"
#include "updates/update_offers.h"
#include "updates/updater.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace switcher;
using net_test::answer;

constexpr const char* running = "2026.09.24.1";

std::optional<std::string> check_with_answer(std::uint32_t service_answer, std::vector<std::string>* calls = nullptr) {
    test_support::ScratchFolder folder;
    auto prefs = std::make_shared<Prefs>(folder / "appconfig.json", [] {
        return std::optional<sysutil::guid>(sysutil::guid{0x4EB489C6, 0x6702, 0x43AD, {0xA8, 0x59, 0xC2, 0xBA, 0x9D, 0xB1, 0x8B, 0}});
    });
    auto pool = std::make_shared<ThreadPool>(1);
    Updater::network network{
        [calls] {
            if (calls) calls->push_back("refresh");
        },
        [calls, service_answer](std::uint32_t code, const char* id) {
            if (calls) calls->push_back("check " + std::to_string(code) + " " + id);
            return service_answer;
        }};
    auto updater = std::make_shared<Updater>(running, prefs, pool, network);
    std::promise<std::optional<std::string>> offered;
    updater->check_for_update([&offered](std::optional<std::string> value) { offered.set_value(std::move(value)); });
    auto result = offered.get_future().get();
    pool->stop();
    return result;
}

TEST(Updater, RefreshesTheModelThenOffersOnlyANewerVersion) {
    std::vector<std::string> calls;
    EXPECT_EQ(check_with_answer(26092501, &calls), "2026.09.25");
    EXPECT_EQ(calls, (std::vector<std::string>{"refresh", "check 26092401 4EB489C6-6702-43AD-A859-C2BA9DB18B00"}));
    EXPECT_EQ(check_with_answer(2'026'092'501), "2026.09.25");  // reduced to 26,092,501 first
    EXPECT_EQ(check_with_answer(26092401), std::nullopt);
    EXPECT_EQ(check_with_answer(26092301), std::nullopt);
    EXPECT_EQ(check_with_answer(0), std::nullopt);
}

TEST(Updater, OfferedVersionShowsTheDateOnly) {
    EXPECT_EQ(offered_version_text(26092501), "2026.09.25");
    EXPECT_EQ(offered_version_text(27010103), "2027.01.01");
    EXPECT_EQ(offered_version_text(2'026'100'101), "2026.10.01");
}

TEST(UpdateOffers, TheServiceIsAskedAtMostEveryFourHours) {
    update_offers offers;
    const auto start = update_offers::clock::time_point{} + 100h;
    EXPECT_TRUE(offers.begin_check(start));
    EXPECT_FALSE(offers.begin_check(start + 30min));
    EXPECT_FALSE(offers.begin_check(start + 4h - 1ns));
    EXPECT_TRUE(offers.begin_check(start + 4h));
    EXPECT_FALSE(offers.begin_check(start + 5h));
}

TEST(UpdateOffers, ASkippedOfferStaysAwayUntilTheVersionsChange) {
    test_support::ScratchFolder folder;
    Prefs prefs(folder / "appconfig.json");
    update_offers offers;
    EXPECT_EQ(offers.offer_to_open(prefs, running), std::nullopt);  // nothing pending

    offers.set_pending("2026.09.25");
    const auto opened = offers.offer_to_open(prefs, running);
    ASSERT_EQ(opened, "2026.09.25");
    EXPECT_EQ(offers.offer_to_open(prefs, running), std::nullopt) << "a second window while one is open";
    offers.finish(UpdateResult::declined, prefs, running, *opened);

    Prefs reloaded(folder / "appconfig.json");
    reloaded.load();
    EXPECT_EQ(offers.offer_to_open(reloaded, running), std::nullopt) << "skipped, also after a restart";
    EXPECT_EQ(offers.offer_to_open(reloaded, "2026.09.24.2"), "2026.09.25") << "the program itself was updated";
    offers.finish(UpdateResult::accepted, reloaded, "2026.09.24.2", "2026.09.25");

    offers.set_pending("2026.09.26");
    EXPECT_EQ(offers.offer_to_open(reloaded, running), "2026.09.26") << "a newer offer";
    offers.finish(UpdateResult::accepted, reloaded, running, "2026.09.26");
    EXPECT_EQ(offers.offer_to_open(reloaded, running), "2026.09.26") << "accepting stores nothing";
}

std::string feed(const std::vector<std::string>& items) {
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><title>Velmora Switcher</title>)";
    for (const std::string& item : items) text += "<item>" + item + "</item>";
    return text + "</channel></rss>";
}

TEST(Appcast, TheNewestVersionOfAnyItemCounts) {
    const struct {
        const char* why;
        std::string feed;
        std::optional<ModelVersion> expected;
    } cases[] = {
        {"element", feed({"<sparkle:version>2026.10.01.1</sparkle:version>"}), ModelVersion{2026, 10, 1, 1}},
        {"enclosure", feed({R"(<enclosure url="https://x/s.exe" sparkle:version="2026.10.02.3"/>)"}),
         ModelVersion{2026, 10, 2, 3}},
        {"highest of several",
         feed({"<sparkle:version>2026.10.01.1</sparkle:version>", "<sparkle:version>2026.11.01.1</sparkle:version>",
               "<sparkle:version>2026.09.01.1</sparkle:version>"}),
         ModelVersion{2026, 11, 1, 1}},
        {"unparsable item skipped", feed({"<sparkle:version>soon</sparkle:version>", "<sparkle:version>2026.10.01</sparkle:version>"}),
         ModelVersion{2026, 10, 1, 1}},
        {"no items", feed({}), std::nullopt},
        {"not XML", "<rss><channel><item>", std::nullopt},
        {"other root", "<feed><item><sparkle:version>2026.10.01</sparkle:version></item></feed>", std::nullopt},
        {"entities are not expanded",
         R"(<!DOCTYPE rss [<!ENTITY v "2026.10.01">]><rss><channel><item><sparkle:version>&v;</sparkle:version></item></channel></rss>)",
         std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(newest_appcast_version(c.feed), c.expected) << c.why;
    }
}

class AppcastChecker : public ::testing::Test {
protected:
    std::shared_ptr<appcast_checker> checker() {
        appcast_checker::settings host;
        host.state_file = folder / "update-check.json";
        host.running_version = {2026, 9, 24, 1};
        host.on_newer_version = [this](std::string offered) { offers.push_back(std::move(offered)); };
        host.transport = &server;
        host.now = [this] { return now; };
        auto made = std::make_shared<appcast_checker>(host);
        made->set_url("https://content.test/files/update.windows.xml");
        return made;
    }

    test_support::ScratchFolder folder;
    net_test::fake_server server;
    std::vector<std::string> offers;
    std::time_t now = 1'765'600'000;
};

TEST_F(AppcastChecker, ANewerVersionInTheFeedIsOfferedAndTheCheckIsRemembered) {
    auto first = checker();
    EXPECT_TRUE(first->due());
    server.then(answer(200, feed({"<sparkle:version>2026.10.01.2</sparkle:version>"})));
    first->check_now();
    EXPECT_EQ(offers, std::vector<std::string>{"2026.10.01"});
    EXPECT_EQ(server.requests.at(0).url, "https://content.test/files/update.windows.xml");
    EXPECT_EQ(first->last_check_time(), now);

    now += 3600;
    auto after_restart = checker();
    EXPECT_EQ(after_restart->last_check_time(), now - 3600);
    EXPECT_FALSE(after_restart->due());
    now += 86'400;
    EXPECT_TRUE(after_restart->due());
}

TEST_F(AppcastChecker, NoOfferForTheRunningVersionAndNoRecordWithoutAnAnswer) {
    auto checks = checker();
    server.then(answer(200, feed({"<sparkle:version>2026.09.24.1</sparkle:version>"})));
    checks->check_now();
    server.then(answer(404));
    now += 86'400;
    checks->check_now();
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(checks->last_check_time(), now - 86'400);
}

TEST_F(AppcastChecker, IntervalIsStoredAndADamagedStateMeansNeverChecked) {
    auto checks = checker();
    checks->set_interval(7200);
    checks->set_interval(60);
    EXPECT_EQ(checker()->interval(), appcast_checker::shortest_interval);
    for (const char* damaged : {"", "{", "[1]", R"({"last_check_time":"yesterday","check_interval":-5})"}) {
        std::ofstream(folder / "update-check.json", std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_EQ(checker()->last_check_time(), 0) << damaged;
        EXPECT_TRUE(checker()->due()) << damaged;
    }
}

}  // namespace
