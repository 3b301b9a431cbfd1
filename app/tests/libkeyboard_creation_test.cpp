// Creating input sources through the system seam: which DLLs are tried in which order, the
// diagnostic lines, the cache, and the directory system that tools and tests use.
#include "libkeyboard/directory_layout_system.h"
#include "libkeyboard/input_source_cache.h"
#include "libkeyboard/input_source_readers.h"
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/layout_file_name.h"
#include "libkeyboard/layout_system.h"

#include "support/layout_fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace libkeyboard;
using layout_fixtures::fixture_path;

// A system whose registry, activation and loader are tables the test fills in. DLL names are
// fixture file names; a name listed in `load_errors` fails with that code.
class fake_layout_system final : public layout_system {
public:
    // Maps a language id to its name; an unknown id gives an empty name, shown as lang='' in the
    // diagnostics.
    std::map<std::uint16_t, std::string> languages{{0x0409, "en"}, {0x0419, "ru"}};
    // An entry holding nullopt stands for a layout the system cannot activate, so it has no name
    // of its own.
    std::map<hkl_t, std::optional<std::u16string>> activation;  // missing: the HKL's own low word as %08X
    // Stands in for the registry's table from layout name to DLL file.
    std::map<std::u16string, std::u16string> layout_files{
        {u"00000409", u"kbdus.dll"}, {u"00020409", u"kbdusx.dll"}, {u"00000419", u"kbdru.dll"}};
    // Checked before `prepared` and the fixture files, so a listed name fails even when its
    // fixture exists.
    std::map<std::u16string, std::uint32_t> load_errors;
    std::map<std::u16string, layout_dll> prepared;  // DLLs handed out as they are instead of fixture files
    // When true, creation asks the loader for 64-bit pointer width.
    bool wow64 = false;
    // Slept outside the lock, so concurrent loads overlap; the concurrency test uses it to keep a
    // creation in progress while other requests arrive.
    std::chrono::milliseconds load_delay{0};

    std::string language_name(std::uint16_t language_id) override {
        const std::lock_guard guard(lock_);
        // Each creation in these tests calls language_name once, so this count serves as the
        // number of sources created.
        ++creations_;
        const auto found = languages.find(language_id);
        return found != languages.end() ? found->second : std::string{};
    }
    std::optional<std::u16string> layout_name(hkl_t hkl) override {
        const auto found = activation.find(hkl);
        if (found != activation.end()) return found->second;
        // Without an activation entry, the name comes from directory_layout_system::klid_of:
        // 0xF0020409 gives u"00020409", which layout_files maps to kbdusx.dll.
        return directory_layout_system::klid_of(hkl);
    }
    std::optional<std::u16string> layout_file(const std::u16string& klid) override {
        const auto found = layout_files.find(klid);
        // An unknown name yields nullopt, so creation skips that candidate without loading
        // anything or logging a failure for it.
        if (found == layout_files.end()) return std::nullopt;
        return found->second;
    }
    bool same_file(const std::u16string& first, const std::u16string& second) override {
        // Delegates to the real comparison, so the candidate de-duplication in these tests works
        // as it does outside them.
        return same_layout_file(first, second);
    }
    layout_dll_load load_layout_dll(const std::u16string& name, pointer_width width) override {
        {
            const std::lock_guard guard(lock_);
            // Every attempt is recorded with its width before any outcome is decided, so loads()
            // also lists attempts that fail.
            loads_.push_back(name);
            widths_.push_back(width);
        }
        std::this_thread::sleep_for(load_delay);
        if (const auto error = load_errors.find(name); error != load_errors.end()) return {std::nullopt, error->second};
        if (const auto dll = prepared.find(name); dll != prepared.end()) return {dll->second, 0};
        try {
            // Narrows each char16_t to char to form a fixture file name; the names used here are
            // all ASCII.
            const std::string file(name.begin(), name.end());
            // fixture_path picks the fixture built for the requested pointer width.
            return {map_layout_dll_file(fixture_path(file, width)), 0};
        } catch (const layout_error& e) {
            // A mapping failure is turned into a failed load carrying the error's code, the same
            // shape as an entry in load_errors.
            return {std::nullopt, e.error_code()};
        }
    }
    bool runs_under_wow64() override { return wow64; }
    void debug_output(const std::string& line) override {
        const std::lock_guard guard(lock_);
        lines_.push_back(line);
    }

    // Accessors return copies taken under the lock, so they may be called while cache threads are
    // still loading.
    std::vector<std::string> lines() const {
        const std::lock_guard guard(lock_);
        return lines_;
    }
    std::vector<std::u16string> loads() const {
        const std::lock_guard guard(lock_);
        return loads_;
    }
    std::vector<pointer_width> widths() const {
        const std::lock_guard guard(lock_);
        return widths_;
    }
    int creations() const {
        const std::lock_guard guard(lock_);
        return creations_;
    }

private:
    // Mutable so the const accessors can lock it.
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
    std::vector<std::u16string> loads_;
    std::vector<pointer_width> widths_;
    int creations_ = 0;
};

class LibkeyboardCreation : public ::testing::Test {
protected:
    fake_layout_system system;
};

// kbdusx.dll, the layout's own file, fails with 193, so the language default under "00000409",
// kbdus.dll, is loaded next. One diagnostic line is logged per attempt.
TEST_F(LibkeyboardCreation, TheLayoutsOwnFileComesFirstThenTheLanguagesDefault) {
    system.load_errors[u"kbdusx.dll"] = 193;
    const auto source = create_input_source(system, 0xF0020409);
    EXPECT_EQ(system.lines(),
              (std::vector<std::string>{
                  "[libkeyboard] hkl=0xF0020409 lang='en' could not load dll='kbdusx.dll' err=193; falling back\n",
                  "[libkeyboard] hkl=0xF0020409 lang='en' loaded dll='kbdus.dll'\n"}));
    ASSERT_TRUE(source->is_loaded());
    EXPECT_EQ(source->hkl(), 0xF0020409u);
    EXPECT_EQ(source->language(), "en");
    EXPECT_FALSE(source->is_dead_key({0xDE, 0, 0}));  // the US map, not the international one
}

TEST_F(LibkeyboardCreation, AFileIsTriedOnceWhenTheDefaultNamesItToo) {
    system.layout_files[u"00000409"] = u"KBDUS.DLL";
    // The layout's own name and its language's default both resolve to KBDUS.DLL, so the failing
    // file is tried once and no other candidate remains.
    system.activation[0x04090409] = u"00000409";
    system.load_errors[u"KBDUS.DLL"] = 126;
    const auto source = create_input_source(system, 0x04090409);
    EXPECT_EQ(system.loads(), std::vector<std::u16string>{u"KBDUS.DLL"});
    EXPECT_EQ(system.lines(),
              (std::vector<std::string>{
                  "[libkeyboard] hkl=0x4090409 lang='en' could not load dll='KBDUS.DLL' err=126; falling back\n",
                  "[libkeyboard] hkl=0x4090409 lang='en' DISABLED: no loadable layout DLL\n"}));
    EXPECT_FALSE(source->is_loaded());
}

// With no DLL names, nothing is loaded; 0x0411 has no entry in `languages`, so the name is empty
// and one DISABLED line is logged.
TEST_F(LibkeyboardCreation, MissingRegistryValuesAreSkippedSilently) {
    system.layout_files.clear();
    const auto source = create_input_source(system, 0x04110411);
    EXPECT_TRUE(system.loads().empty());
    EXPECT_EQ(system.lines(),
              std::vector<std::string>{"[libkeyboard] hkl=0x4110411 lang='' DISABLED: no loadable layout DLL\n"});
    EXPECT_EQ(source->language(), "");
}

// When the layout cannot be activated (under Wine, every layout but the current one), the name the
// system would read is the current layout's. Its DLL must not become this layout's map: only the
// language's default layout is tried.
TEST_F(LibkeyboardCreation, ALayoutThatCannotBeActivatedUsesItsLanguagesDefault) {
    // With activation failing, only the language default "00000419" is tried, giving kbdru.dll and
    // its Russian map, where the F key types а.
    system.activation[0x04190419] = std::nullopt;
    const auto source = create_input_source(system, 0x04190419);
    EXPECT_EQ(system.loads(), std::vector<std::u16string>{u"kbdru.dll"});
    EXPECT_EQ(source->char_for_key({'F', 0, 0}), u'а');

    // Here the layout's own file kbdusx.dll is skipped and the language default kbdus.dll is
    // loaded instead.
    system.activation[0xF0020409] = std::nullopt;
    const auto variant = create_input_source(system, 0xF0020409);
    EXPECT_EQ(system.loads().back(), u"kbdus.dll");
    EXPECT_TRUE(variant->is_loaded());
}

// The prepared image fails as the layout's own file with error 13; creation falls back to
// kbdus.dll and still ends loaded.
TEST_F(LibkeyboardCreation, DamagedTablesCountAsAFailedCandidate) {
    auto broken = layout_fixtures::synthetic_layout{};
    broken.tables = {{3, {{'A', 0, {u'a', u'A', u'x'}}}, std::uint8_t{4}}};
    const auto image = layout_fixtures::build_image(broken, pointer_width::bits32);
    // Keyed by name, so load_layout_dll hands this image out instead of mapping the kbdusx.dll
    // fixture.
    system.prepared[u"kbdusx.dll"] = image.dll();
    const auto source = create_input_source(system, 0xF0020409);
    ASSERT_EQ(system.lines().size(), 2u);
    EXPECT_EQ(system.lines()[0],
              "[libkeyboard] hkl=0xF0020409 lang='en' could not load dll='kbdusx.dll' err=13; falling back\n");
    EXPECT_TRUE(source->is_loaded());
}

// Under WOW64 the loader is asked for 64-bit tables and an input_source_win64 results; the Russian
// map still answers the same.
TEST_F(LibkeyboardCreation, Wow64ReadsTablesWith64BitPointers) {
    system.wow64 = true;
    const auto source = create_input_source(system, 0x04190419);
    EXPECT_NE(dynamic_cast<const input_source_win64*>(source.get()), nullptr);
    EXPECT_EQ(system.widths(), std::vector<pointer_width>{pointer_width::bits64});
    EXPECT_EQ(source->char_for_key({'F', 0, 0}), u'а');

    system.wow64 = false;
    EXPECT_NE(dynamic_cast<const input_source_win32*>(create_input_source(system, 0x04190419).get()), nullptr);
}

// `us` is created while no DLL names exist, `loaded` after kbdus.dll is restored. The unloaded
// source keeps its HKL and language but answers every query empty, and decompose gives nothing
// rather than the character itself.
TEST_F(LibkeyboardCreation, ASourceWithoutTablesAnswersNothing) {
    system.layout_files.clear();
    const auto us = create_input_source(system, 0x04090409);
    system.layout_files[u"00000409"] = u"kbdus.dll";
    const auto loaded = create_input_source(system, 0x04090409);
    EXPECT_FALSE(us->is_loaded());
    EXPECT_EQ(us->hkl(), 0x04090409u);
    EXPECT_EQ(us->language(), "en");
    EXPECT_EQ(us->char_for_key({'A', 0, 0}), std::nullopt);
    EXPECT_EQ(us->key_for_char(u'a'), std::nullopt);
    EXPECT_EQ(us->key_for_scan_key({0x1E, 0, 0}), std::nullopt);
    EXPECT_EQ(us->scan_key_for_key({'A', 0, 0}), std::nullopt);
    EXPECT_EQ(us->compose({u'a'}), std::nullopt);
    EXPECT_TRUE(us->decompose(u'a').empty());
    EXPECT_TRUE(us->keys_for_text(u"a").empty());
    EXPECT_EQ(us->text_for_keys({{'A', 0, 0}}), u"");
    // Translating from a loaded source into the unloaded one also gives nothing.
    EXPECT_EQ(us->translate_text(u"a", loaded.get()), u"");
    EXPECT_TRUE(us->translate_keys({{'A', 0, 0}}, loaded.get()).empty());
    EXPECT_FALSE(us->is_dead_key({0xDE, 0, 0}));
    // Translating from a source without tables gives nothing either: it cannot type anything.
    EXPECT_EQ(loaded->translate_text(u"a", us.get()), u"");
}

// The zero HKL is not loaded even though "00000000" names a DLL, yet its source still maps the A
// key to a, unlike a source whose loading failed.
TEST_F(LibkeyboardCreation, TheNullHklIsNeverLoaded) {
    system.layout_files[u"00000000"] = u"kbdus.dll";
    const auto source = create_input_source(system, 0);
    EXPECT_FALSE(source->is_loaded());
    EXPECT_EQ(source->char_for_key({'A', 0, 0}), u'a');
}

// Repeated requests return the same pointer and the failure of 0x04110411 is logged once; a
// different HKL gets a new source, which makes two creations.
TEST_F(LibkeyboardCreation, TheCacheCreatesEachLayoutOnceAndLogsItsFailureOnce) {
    auto fake = std::make_shared<fake_layout_system>();
    fake->layout_files.clear();
    input_source_cache cache(fake);
    const auto first = cache.get(0x04110411);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cache.get(0x04110411), first);
    EXPECT_EQ(fake->lines().size(), 1u);
    EXPECT_NE(cache.get(0x04190419), first);
    EXPECT_EQ(fake->creations(), 2);

    // Another cache keeps sources of its own.
    auto other = std::make_shared<fake_layout_system>();
    // A cache over another system creates its own source for the same HKL and leaves the first
    // cache's entry untouched.
    input_source_cache other_cache(other);
    EXPECT_NE(other_cache.get(0x04110411), first);
    EXPECT_EQ(other->creations(), 1);
    EXPECT_EQ(cache.get(0x04110411), first);
}

// Eight threads are released together, and the 20 ms load delay keeps the first creation of each
// layout running while the other requests arrive. Exactly two creations and two loads must result,
// one per layout.
TEST_F(LibkeyboardCreation, ConcurrentFirstRequestsShareOneSource) {
    auto fake = std::make_shared<fake_layout_system>();
    fake->load_delay = std::chrono::milliseconds(20);
    input_source_cache cache(fake);

    constexpr int thread_count = 8;
    std::vector<input_source_ptr> results(thread_count);
    std::mutex start_lock;
    std::condition_variable start;
    bool go = false;
    std::vector<std::thread> threads;
    for (int i = 0; i < thread_count; ++i) {
        // `i` is captured by value because the loop variable changes while the threads start.
        threads.emplace_back([&, i] {
            {
                std::unique_lock wait(start_lock);
                // Every thread blocks here until `go` is set, so all requests reach the cache at
                // about the same time.
                start.wait(wait, [&] { return go; });
            }
            // Half ask for Russian, half for US: different layouts are created side by side.
            results[i] = cache.get(i % 2 == 0 ? 0x04190419 : 0x04090409);
        });
    }
    {
        const std::lock_guard guard(start_lock);
        go = true;
    }
    start.notify_all();
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(fake->creations(), 2);
    EXPECT_EQ(fake->loads().size(), 2u);
    for (int i = 0; i < thread_count; ++i) {
        // Even threads share results[0] and odd threads share results[1].
        EXPECT_EQ(results[i], results[i % 2]) << i;
        EXPECT_TRUE(results[i]->is_loaded());
    }
    EXPECT_NE(results[0], results[1]);
}

// Names the cases as data: 0x04190409 gives u"00000419" and 0xF00A0408 gives u"000A0408".
TEST(LibkeyboardDirectorySystem, NamesLayoutsByTheHighWordOfTheirHkl) {
    const std::pair<hkl_t, const char16_t*> cases[] = {
        {0x04090409, u"00000409"}, {0x00000419, u"00000419"}, {0xF0020409, u"00020409"},
        {0x04190409, u"00000419"}, {0x04070407, u"00000407"}, {0xF00A0408, u"000A0408"},
    };
    for (const auto& [hkl, klid] : cases) EXPECT_EQ(directory_layout_system::klid_of(hkl), klid) << std::hex << hkl;
}

// Case and the kind of slash are ignored, but a bare file name does not match a full path to the
// same file.
TEST(LibkeyboardDirectorySystem, LayoutFileNamesCompareAsWindowsPaths) {
    EXPECT_TRUE(same_layout_file(u"kbdus.dll", u"KBDUS.DLL"));
    EXPECT_TRUE(same_layout_file(u"C:/Windows/kbdus.dll", u"c:\\windows\\KBDUS.dll"));
    EXPECT_FALSE(same_layout_file(u"kbdus.dll", u"kbdusx.dll"));
    EXPECT_FALSE(same_layout_file(u"kbdus.dll", u"C:\\Windows\\System32\\kbdus.dll"));
}

class LibkeyboardDirectoryLayouts : public ::testing::TestWithParam<pointer_width> {};

TEST_P(LibkeyboardDirectoryLayouts, TheCacheReadsTheFolder) {
    // Reads real fixture DLLs of the chosen width from a folder, with no fake tables involved.
    auto folder = std::make_shared<directory_layout_system>(layout_fixtures::fixture_folder(GetParam()), GetParam());
    std::vector<std::string> lines;
    folder->set_debug_output([&](const std::string& line) { lines.push_back(line); });
    // "00000411" names a DLL the folder lacks, so loading it fails with 126 and the Japanese
    // source ends disabled.
    folder->set_layout_file(u"00000411", u"kbdjpn.dll");
    input_source_cache cache(folder);

    const auto us = cache.get(0x04090409);
    const auto ru = cache.get(0x04190419);
    const auto el = cache.get(0x04080408);
    const auto usx = cache.get(0xF0020409);
    const auto ja = cache.get(0x04110411);
    // The keys that type ghbdtn on the US map type привет on the Russian one.
    EXPECT_EQ(ru->translate_text(u"ghbdtn", us.get()), u"привет");
    EXPECT_EQ(el->char_for_key({'U', 0, 0}), u'θ');
    // On the international map é takes two keystrokes.
    EXPECT_EQ(usx->keys_for_text(u"é").size(), 2u);
    EXPECT_EQ(ru->language(), "ru");
    EXPECT_EQ(el->language(), "el");
    EXPECT_FALSE(ja->is_loaded());
    // The Japanese source is requested last, so the last two lines are its failed load and then
    // its DISABLED line.
    EXPECT_EQ(lines.back(), "[libkeyboard] hkl=0x4110411 lang='' DISABLED: no loadable layout DLL\n");
    EXPECT_EQ(lines[0], "[libkeyboard] hkl=0x4090409 lang='en' loaded dll='kbdus.dll'\n");
    EXPECT_EQ(lines[lines.size() - 2],
              "[libkeyboard] hkl=0x4110411 lang='' could not load dll='kbdjpn.dll' err=126; falling back\n");
    if (GetParam() == pointer_width::bits64) {
        EXPECT_NE(dynamic_cast<const input_source_win64*>(us.get()), nullptr);
    } else {
        EXPECT_NE(dynamic_cast<const input_source_win32*>(us.get()), nullptr);
    }
}

// Runs the folder test once per pointer width, naming each run with width_test_name.
INSTANTIATE_TEST_SUITE_P(Widths, LibkeyboardDirectoryLayouts, ::testing::ValuesIn(layout_fixtures::both_widths),
                         layout_fixtures::width_test_name);

}  // namespace
