// Typing sessions on the simulated desktop with the whole pipeline and the model built into the
// program: the user types, taps Shift, clicks; the test reads what the window holds and which
// layout it types with.
#include "desktop/clipboard.h"
#include "hooks/virtual_keys.h"
#include "layouts/layout_classifier.h"
#include "lib/core_api.h"
#include "simulation/desktop_simulation.h"
#include "simulation/simulated_clipboard.h"
#include "simulation/simulated_desktop.h"
#include "support/scratch_folder.h"
#include "util/thread_pool.h"
#include "typing_pipeline.h"
#include "util/text_conversion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

// A word "typed in the wrong layout" is typed as the user does it: the physical keys of the word
// meant, pressed while another layout is active (type_as with the layout the keys are read in).
// The engine may correct a word before it ends, once it has three letters; the keys pressed after
// that type in the new layout, as they would for the user.

namespace {

namespace vk = switcher::vk;
using namespace std::chrono_literals;

const char16_t* const notepad = u"C:\\Windows\\notepad.exe";

// The installed layout of a language, or none.
libkeyboard::input_source_ptr installed(const switcher::desktop_simulation& simulation, std::string_view language)
{
    for (const auto& layout : simulation.layouts()) {
        if (layout->language() == language)
            return layout;
    }
    return nullptr;
}

class TypingScenarios : public ::testing::Test {
protected:
    TypingScenarios() : TypingScenarios({"en", "ru"}) {}

    // A desktop with the layouts of `languages`, in that order; the first window types with the first.
    explicit TypingScenarios(std::initializer_list<std::string_view> languages)
        : simulation(VELMORA_TEST_LAYOUTS, languages)
    {
        start();
    }
    // The same with the layouts named by HKL, for layouts other than each language's standard one.
    explicit TypingScenarios(const std::vector<libkeyboard::hkl_t>& layouts,
                             const std::vector<std::pair<std::u16string, std::u16string>>& more_layout_files = {})
        : simulation(VELMORA_TEST_LAYOUTS, layouts, more_layout_files)
    {
        start();
    }
    ~TypingScenarios() override { pool->stop(); }

    void start()
    {
        // Other tests of this executable install models of their own.
        core_init();
        classifier = switcher::LayoutClassifier::create(folder.path(), pool);
        switcher::services services;
        services.classifier = classifier;
        pipeline = std::make_unique<switcher::typing_pipeline>(services, desktop);
        desktop.set_event_handler(pipeline->handler());
        desktop.open_window({.image_path = notepad, .title = u"Untitled - Notepad", .layout = simulation.layouts().front()});
    }

    // The language of the layout the foreground window types with.
    std::string language() { return desktop.layout() ? desktop.layout()->language() : "none"; }

    // A Shift tap the recogniser counts as one: nothing pressed for a while before it (long enough
    // too for an earlier tap not to make this one the second of a double tap).
    void tap_shift()
    {
        desktop.advance(400ms);
        desktop.press(vk::lshift);
    }

    // The user goes to another window by clicking into it.
    void click_into_new_window(switcher::window_options options)
    {
        desktop.open_window(std::move(options));
        desktop.click();
    }
    void double_shift()
    {
        tap_shift();
        desktop.press(vk::lshift);
    }

    switcher::desktop_simulation simulation;
    switcher::simulated_desktop& desktop = simulation.desktop();
    const libkeyboard::input_source_ptr english = installed(simulation, "en");
    const libkeyboard::input_source_ptr russian = installed(simulation, "ru");
    test_support::ScratchFolder folder;
    std::shared_ptr<switcher::ThreadPool> pool = std::make_shared<switcher::ThreadPool>(1);
    std::shared_ptr<switcher::LayoutClassifier> classifier;
    std::unique_ptr<switcher::typing_pipeline> pipeline;
};

TEST_F(TypingScenarios, AWordTypedInTheWrongLayoutIsCorrectedOnSpaceAndTypingGoesOn)
{
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"привет ");
    EXPECT_EQ(language(), "ru");
    desktop.type(u"мир ");
    EXPECT_EQ(desktop.text(), u"привет мир ");
    EXPECT_EQ(language(), "ru");
}

TEST_F(TypingScenarios, AWindowThatRefusesSynthesizedKeysKeepsTheWordAsTyped)
{
    // An elevated window takes no synthesized input at all.
    desktop.refuse_next_batches(std::vector<bool>(64, true));
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"ghbdtn ");
    EXPECT_EQ(language(), "en");

    // The erase went through and the switch was refused: the erased text is typed back.
    std::vector<bool> switch_refused{false, true, false};
    switch_refused.resize(64, true);
    desktop.refuse_next_batches(switch_refused);
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"ghbdtn ghbdtn ");
    EXPECT_EQ(language(), "en");

    // Nothing was taken for a correction the user undid: once the window takes keys, the same
    // word is corrected.
    desktop.refuse_next_batches({});
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"ghbdtn ghbdtn привет ");
}

TEST_F(TypingScenarios, AWordEndedWithEnterIsCorrectedBeforeTheLineBreak)
{
    desktop.type_as(u"ghbdtn\n", *english);
    EXPECT_EQ(desktop.text(), u"привет\n");
    EXPECT_EQ(language(), "ru");
    desktop.type(u"мир ");
    EXPECT_EQ(desktop.text(), u"привет\nмир ");
}

TEST_F(TypingScenarios, WordsTypedInTheRightLayoutAreLeftAlone)
{
    struct Case {
        const char* language;
        const char16_t* text;
    };
    for (const Case c : {Case{"en", u"hello world. "}, Case{"ru", u"привет мир. "}}) {
        SCOPED_TRACE(c.language);
        const auto layout = simulation.layout(c.language);
        click_into_new_window({.image_path = notepad, .layout = layout});
        desktop.type(c.text);
        EXPECT_EQ(desktop.text(), c.text);
        EXPECT_EQ(language(), c.language);
    }
}

TEST_F(TypingScenarios, TwoCapitalsAtTheStartOfARightWordAreFixedWithoutASwitch)
{
    desktop.type(u"HEllo ");
    EXPECT_EQ(desktop.text(), u"Hello ");
    EXPECT_EQ(language(), "en");
}

class TypingScenariosRussianGerman : public TypingScenarios {
protected:
    TypingScenariosRussianGerman() : TypingScenarios({"ru", "de"}) {}
};

class TypingScenariosGreekEnglish : public TypingScenarios {
protected:
    TypingScenariosGreekEnglish() : TypingScenarios({"en", "el"}) {}
};

// Texts typed in the right layout, each in a fresh field, that must come out as typed: names,
// abbreviations, decades and acronyms whose other rendering is no word either ("Шэнь" is "I'ym",
// "н. э.," is "y/ '/?", "1970ern" is "1970укт", "GCHQ" is "ПСРЙ"), Greek elision ("σ'" is no
// English "s'"), a word of both languages at a sentence start ("Αν", "An"), and such a word held
// for the phrase behind an acronym.
struct kept_text {
    const char* language;
    const char16_t* text;
};

TEST_F(TypingScenarios, TextWithoutEvidenceInTheOtherLanguageStays)
{
    for (const kept_text c : {kept_text{"ru", u"Шэнь и Кеша пришли "}, kept_text{"ru", u"В 1970-х годах н. э., ГДР "}}) {
        SCOPED_TRACE(testing::Message() << c.language << ": " << sysutil::to_utf8(c.text));
        click_into_new_window({.image_path = notepad, .layout = simulation.layout(c.language)});
        desktop.type(c.text);
        EXPECT_EQ(desktop.text(), c.text);
        EXPECT_EQ(language(), c.language);
    }
}

TEST_F(TypingScenariosRussianGerman, TextWithoutEvidenceInTheOtherLanguageStays)
{
    click_into_new_window({.image_path = notepad, .layout = simulation.layout("de")});
    desktop.type(u"In den 1970ern GCHQ III ");
    EXPECT_EQ(desktop.text(), u"In den 1970ern GCHQ III ");
    EXPECT_EQ(language(), "de");
}

TEST_F(TypingScenariosGreekEnglish, GreekElisionAndWordsOfBothLanguagesStay)
{
    // "ΔΕΑΝ" is an acronym, no English "DEAN"; held behind it, "Το" must not become "To" with it.
    // A question mark after a space is no English "q".
    for (const char16_t* text : {u"σ' το σπίτι ", u"για ν' ανοίξει ", u"Αν θέλεις να έρθεις ", u"Το ΔΕΑΝ δεν ", u"Τι κάνεις ; "}) {
        SCOPED_TRACE(sysutil::to_utf8(text));
        click_into_new_window({.image_path = notepad, .layout = simulation.layout("el")});
        desktop.type(text);
        EXPECT_EQ(desktop.text(), text);
        EXPECT_EQ(language(), "el");
    }
    // The elided word is a Greek word the other way round too: typed with the English layout on.
    click_into_new_window({.image_path = notepad, .layout = simulation.layout("en")});
    desktop.type_as(u"σ' το σπιτι ", *simulation.layout("el"));
    EXPECT_EQ(desktop.text(), u"σ' το σπιτι ");
}

// The field's own words: after a few English words kept, a name whose Greek rendering merely
// begins like a Greek word stays; a text the keys of which are plainly Greek still switches.
TEST_F(TypingScenariosGreekEnglish, KeptWordsOfTheFieldNeedStrongEvidenceToSwitchAway)
{
    desktop.type(u"Then we told Sarvis that ");
    EXPECT_EQ(desktop.text(), u"Then we told Sarvis that ");
    EXPECT_EQ(language(), "en");

    desktop.type_as(u"και το παιδι ", *simulation.layout("el"));
    EXPECT_EQ(desktop.text(), u"Then we told Sarvis that και το παιδι ");
    EXPECT_EQ(language(), "el");
}

// An acronym typed in capitals after a few English words, the Greek layout on by a slip: with a
// letter sequence no Greek word has ("ΙΨΜΠ") it is the English acronym it reads as; a run of
// capitals with nothing against it in Greek ("ΝΑΤΟ") is Greek's own, whatever the field.
TEST_F(TypingScenariosGreekEnglish, AnAcronymAmongWordsOfItsLanguageNeedsOnlySomeEvidence)
{
    const struct {
        const char16_t* typed;
        const libkeyboard::input_source* keys;
        const char16_t* left;
    } cases[] = {{u"ICMP ", english.get(), u"ICMP "}, {u"ΝΑΤΟ ", simulation.layout("el").get(), u"ΝΑΤΟ "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(sysutil::to_utf8(c.typed));
        click_into_new_window({.image_path = notepad, .layout = english});
        desktop.type(u"The kernel answers ");
        desktop.press_chord({vk::lmenu, vk::lshift});
        ASSERT_EQ(language(), "el");
        desktop.type_as(c.typed, *c.keys);
        EXPECT_EQ(desktop.text(), std::u16string(u"The kernel answers ") + c.left);
    }
}

// A word no dictionary knows, typed with the wrong layout on, is still corrected once it has
// ended, where its keys read plainly wrong in the layout on and nothing speaks against the text
// meant: the name of a program typed with the Greek layout on.
TEST_F(TypingScenariosGreekEnglish, AnUnknownWordPlainlyMistypedIsCorrectedAtItsEnd)
{
    click_into_new_window({.image_path = notepad, .layout = simulation.layout("el")});
    desktop.type_as(u"mknod ", *english);
    EXPECT_EQ(desktop.text(), u"mknod ");
    EXPECT_EQ(language(), "en");
}

// A word is judged on the space that ends it; a dash typed after that space makes no new word of
// it ("ты -" is no word, and with the German layout its keys type "ns ß").
TEST_F(TypingScenariosRussianGerman, ADashAfterAFinishedWordDoesNotJudgeItAgain)
{
    desktop.type(u"Ты - ");
    ASSERT_EQ(desktop.text(), u"Ты - ");
    desktop.type(u"женщина ");
    EXPECT_EQ(desktop.text(), u"Ты - женщина ");
}

TEST_F(TypingScenariosRussianGerman, MarksThatAreNoGermanWordStay)
{
    // The Russian dash is the German "ß" key: a dialogue dash is no German word, nor is "2ß" where
    // an ordinal begins ("2-м"). ")" is "=" with the German layout: marks without a letter in
    // either layout are no word to judge.
    for (const char16_t* text : {u"- Когда ты ", u") ", u"в 2-м и 3-е издание "}) {
        click_into_new_window({.image_path = notepad, .layout = simulation.layout("ru")});
        desktop.type(text);
        EXPECT_EQ(desktop.text(), text);
        EXPECT_EQ(language(), "ru");
    }
}

TEST_F(TypingScenariosRussianGerman, AGermanWordWhoseSharpSIsTheRussianDashStays)
{
    // With the Russian layout the keys of "Füße" begin "Ах-": a Russian word and a dash.
    click_into_new_window({.image_path = notepad, .layout = simulation.layout("de")});
    desktop.type(u"Füße ");
    EXPECT_EQ(desktop.text(), u"Füße ");
    EXPECT_EQ(language(), "de");
}

TEST_F(TypingScenarios, KeysThatTypeTheSameInBothLayoutsKeepTheLayout)
{
    // A dash is a dash with either layout: nothing tells them apart, so the layout stays.
    desktop.type_as(u"ghbdtn ", *english);
    ASSERT_EQ(language(), "ru");
    desktop.click();
    desktop.type(u"- ");
    EXPECT_EQ(desktop.text(), u"привет - ");
    EXPECT_EQ(language(), "ru");
}

TEST_F(TypingScenarios, CodeWordsTypedInEnglishStay)
{
    desktop.type_as(u"execve(2) pthread_create(3) ", *english);
    EXPECT_EQ(desktop.text(), u"execve(2) pthread_create(3) ");
    EXPECT_EQ(language(), "en");
}

TEST_F(TypingScenarios, TwoCapitalsOfANameThatIsNoWordLoweredStay)
{
    desktop.type(u"TZif KReclaimable ");
    EXPECT_EQ(desktop.text(), u"TZif KReclaimable ");
    EXPECT_EQ(language(), "en");
}

TEST_F(TypingScenarios, BackspaceTakesACorrectionBackAndTheRetypedWordIsLearned)
{
    // "vtvfcs" is мемасы typed with the English layout: corrected (its keys are plainly no English
    // word), but a word the user may keep.
    desktop.type_as(u"vtvfcs ", *english);
    ASSERT_EQ(desktop.text(), u"мемасы ");
    ASSERT_EQ(language(), "ru");
    for (int i = 0; i < 7; ++i)
        desktop.press(vk::back);
    EXPECT_EQ(desktop.text(), u"");
    EXPECT_EQ(language(), "en") << "erasing the corrected word switches back";
    desktop.type_as(u"vtvfcs ", *english);
    EXPECT_EQ(desktop.text(), u"vtvfcs ");
    desktop.type_as(u"vtvfcs ", *english);
    EXPECT_EQ(desktop.text(), u"vtvfcs vtvfcs ") << "the retyped word was not learned";
    EXPECT_EQ(language(), "en");
}

TEST_F(TypingScenarios, KeysTypedBeforeTheWindowPicksUpTheNewLayoutComeOutInIt)
{
    desktop.set_pickup_delay(200ms);
    // Corrected after "ghb"; the window still types "dtn " with the English layout.
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"привет ");
    EXPECT_EQ(language(), "en") << "picked up too early for this test";
    desktop.advance(200ms);
    EXPECT_EQ(language(), "ru");
    desktop.type(u"мир ");
    EXPECT_EQ(desktop.text(), u"привет мир ");
}

TEST_F(TypingScenarios, ASlowWindowIsSwitchedOnceEvenWhenTheNextWordComesBeforeIt)
{
    desktop.set_pickup_delay(200ms);
    // The whole next word is typed while the window still has the English layout: the program
    // types it in Russian for the window and must not take it for another wrong-layout word.
    desktop.type_as(u"ghbdtn vbh ", *english);
    EXPECT_EQ(desktop.text(), u"привет мир ");
    desktop.advance(200ms);
    EXPECT_EQ(language(), "ru");
}

// ":" is a dead key of the Greek layout. Once "data:" is corrected, the space after it is typed
// with the English layout; when the layout then changes with no key (another program, the
// language bar), the next word's keys still find that word ended by its space: read with the
// Greek layout, ":" would be a dead key that swallowed it and "the" would run on in "data:".
TEST_F(TypingScenariosGreekEnglish, AWordEndedWithADeadKeyMarkStaysEndedWhenTheLayoutChangesAfterIt)
{
    click_into_new_window({.image_path = notepad, .layout = simulation.layout("el")});
    desktop.type_as(u"kernel data: ", *english);
    ASSERT_EQ(desktop.text(), u"kernel data: ");
    ASSERT_EQ(language(), "en");
    desktop.foreground()->layout = simulation.layout("el");
    desktop.type_as(u"the ", *english);
    EXPECT_EQ(desktop.text(), u"kernel data: the ");
}

TEST_F(TypingScenarios, SingleShiftSwitchesTheLayoutButTheShiftOfACapitalDoesNot)
{
    desktop.type(u"Hello");
    EXPECT_EQ(language(), "en");
    tap_shift();
    EXPECT_EQ(language(), "ru");
    tap_shift();
    EXPECT_EQ(language(), "en");
    EXPECT_EQ(desktop.text(), u"Hello");
}

TEST_F(TypingScenarios, DoubleShiftAndPauseConvertTheWordJustTyped)
{
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"double Shift", [this] { double_shift(); }},
        {"Pause", [this] { desktop.press(vk::pause); }},
    };
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        click_into_new_window({.image_path = notepad, .layout = english});
        // A right word, so automatic correction leaves it to the gesture.
        desktop.type(u"hello");
        gesture();
        EXPECT_EQ(desktop.text(), u"руддщ");
        EXPECT_EQ(language(), "ru");
        // Converting again takes it back.
        gesture();
        EXPECT_EQ(desktop.text(), u"hello");
        EXPECT_EQ(language(), "en");
    }
}

// A password field (an Edit with the password style, or a control that says it is one) is never
// touched: no correction, no conversion by gesture, and nothing typed there is kept, not even to
// finish learning a correction taken back in the field before.
TEST_F(TypingScenarios, APasswordFieldIsNeverTouchedAndNothingTypedThereIsKept)
{
    desktop.type_as(u"vtvfcs ", *english);
    ASSERT_EQ(desktop.text(), u"мемасы ");
    for (int i = 0; i < 7; ++i)
        desktop.press(vk::back);
    ASSERT_EQ(language(), "en") << "the correction was taken back";

    click_into_new_window({.image_path = notepad, .layout = english, .password = true});
    desktop.type_as(u"vtvfcs ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"vtvfcs ghbdtn ");
    double_shift();
    desktop.press(vk::pause);
    EXPECT_EQ(desktop.text(), u"vtvfcs ghbdtn ");
    EXPECT_EQ(language(), "en");
    EXPECT_TRUE(pipeline->state().history.empty());
    EXPECT_TRUE(pipeline->state().word_keys.empty());
    EXPECT_FALSE(classifier->remembers({{"ru", u"мемасы"}, {"en", u"vtvfcs"}})) << "a password taught the classifier";

    // The program was watching all along: the same keys in an ordinary field are corrected.
    click_into_new_window({.image_path = notepad, .layout = english});
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"привет ");
}

TEST_F(TypingScenarios, DoubleShiftAndPauseConvertTheSelectionThroughASlowClipboard)
{
    const std::pair<const char*, std::function<void()>> gestures[] = {
        {"double Shift", [this] { double_shift(); }},
        {"Pause", [this] { desktop.press(vk::pause); }},
    };
    simulation.clipboard().set_copy_delay(100ms);
    for (const auto& [name, gesture] : gestures) {
        SCOPED_TRACE(name);
        desktop.clipboard().set_text(u"what the user copied");
        desktop.open_window({.image_path = notepad, .text = u"ghbdtn vbh", .layout = english});
        desktop.select(0, 10);
        gesture();
        desktop.advance(1s);
        EXPECT_EQ(desktop.text(), u"привет мир");
        EXPECT_EQ(language(), "ru");
        EXPECT_EQ(desktop.clipboard().text(), u"what the user copied");
    }
}

// A character beyond the BMP is two UTF-16 units in the window, the clipboard and the keys that
// type it back; converting the words around it must neither split nor drop it.
TEST_F(TypingScenarios, ACharacterBeyondTheBmpInTheSelectionComesThroughWhole)
{
    const std::u16string selection = u"ghbdtn \U0001F600 vbh";
    desktop.open_window({.image_path = notepad, .text = selection, .layout = english});
    desktop.select(0, selection.size());
    desktop.press(vk::pause);
    desktop.advance(1s);
    EXPECT_EQ(desktop.text(), u"привет \U0001F600 мир");
    EXPECT_EQ(language(), "ru");
}

TEST_F(TypingScenarios, BothShiftsTogetherTurnAutomaticCorrectionOffAndOn)
{
    const auto both_shifts = [this] {
        desktop.key_down(vk::lshift);
        desktop.key_down(vk::rshift);
        desktop.key_up(vk::rshift);
        desktop.key_up(vk::lshift);
    };
    both_shifts();
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"ghbdtn ");
    EXPECT_EQ(language(), "en");
    both_shifts();
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"ghbdtn привет ");
    EXPECT_EQ(language(), "ru");
}

TEST_F(TypingScenarios, AnExcludedApplicationIsNotCorrectedButPauseStillConverts)
{
    click_into_new_window({.image_path = u"C:\\Windows\\System32\\cmd.exe", .title = u"Command Prompt", .layout = english});
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"ghbdtn ");
    EXPECT_EQ(language(), "en");
    desktop.type_as(u"ghbdtn", *english);
    desktop.press(vk::pause);
    EXPECT_EQ(desktop.text(), u"ghbdtn привет");
    // Back in an ordinary window the very next word is corrected again.
    click_into_new_window({.image_path = notepad, .layout = english});
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"привет ");
}

TEST_F(TypingScenarios, ShiftHeldThroughACorrectionIsStillHeldAfterIt)
{
    desktop.type_as(u"ghbdtn", *english);
    desktop.key_down(vk::lshift);
    desktop.press(vk::space);
    EXPECT_EQ(desktop.text(), u"привет ");
    EXPECT_EQ(language(), "ru");
    EXPECT_TRUE(desktop.is_key_down(vk::shift));
    desktop.type(u"М");
    desktop.key_up(vk::lshift);
    EXPECT_EQ(desktop.text(), u"привет М");
}

TEST_F(TypingScenarios, AClickStartsANewWord)
{
    // Two letters, then the user clicks before them and types a word there: only that word is
    // erased and retyped.
    desktop.type(u"gh");
    desktop.click(0);
    desktop.type_as(u"ghbdtn ", *english);
    EXPECT_EQ(desktop.text(), u"привет gh");
    EXPECT_EQ(language(), "ru");
}

}  // namespace

namespace {

// Layouts people install beside ours, each on with a layout of the other language: a word typed
// with the wrong one is fixed, and a selection typed with the wrong one converts and converts back.
struct other_layout_case {
    const char* name;
    libkeyboard::hkl_t on;      // the layout the window types with, first in the system's order
    libkeyboard::hkl_t meant;   // the layout the user meant
    const char16_t* word;        // a word of the meant layout's language
    const char16_t* selection;   // a text as typed with the layout on, the keys of `meant_text`
    const char16_t* meant_text;
    // A test table without a KLID of its own: registered under the KLID of `on` or `meant`.
    std::pair<std::u16string, std::u16string> table_file;
};

// gtest names a failing case by this instead of its bytes.
void PrintTo(const other_layout_case& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<std::pair<std::u16string, std::u16string>> table_files(const other_layout_case& c)
{
    if (c.table_file.first.empty())
        return {};
    return {c.table_file};
}

class TypingScenariosOtherLayouts : public TypingScenarios, public ::testing::WithParamInterface<other_layout_case> {
protected:
    TypingScenariosOtherLayouts()
        : TypingScenarios(std::vector<libkeyboard::hkl_t>{GetParam().on, GetParam().meant}, table_files(GetParam()))
    {
    }

    const libkeyboard::input_source_ptr& layout_on() const { return simulation.layouts().front(); }
    const libkeyboard::input_source_ptr& layout_meant() const { return simulation.layouts().back(); }
};

TEST_P(TypingScenariosOtherLayouts, AWordTypedWithTheWrongLayoutIsFixed)
{
    const auto& c = GetParam();
    desktop.type_as(std::u16string(c.word) + u" ", *layout_meant());
    EXPECT_EQ(desktop.text(), std::u16string(c.word) + u" ");
    EXPECT_EQ(language(), layout_meant()->language());
}

TEST_P(TypingScenariosOtherLayouts, TheSelectionConvertsBothWays)
{
    const auto& c = GetParam();
    ASSERT_EQ(layout_on()->translate_text(c.meant_text, layout_meant().get()), c.selection);
    desktop.open_window({.image_path = notepad, .text = c.selection, .layout = layout_on()});
    desktop.select(0, std::u16string_view(c.selection).size());
    desktop.press(vk::pause);
    desktop.advance(1s);
    EXPECT_EQ(desktop.text(), c.meant_text);
    EXPECT_EQ(language(), layout_meant()->language());
    desktop.select(0, std::u16string_view(c.meant_text).size());
    desktop.press(vk::pause);
    desktop.advance(1s);
    EXPECT_EQ(desktop.text(), c.selection);
    EXPECT_EQ(language(), layout_on()->language());
}

const other_layout_case other_layouts[] = {
    // Dvorak moves the keys: the Russian keys of привет type "idxeyb" with it.
    {"Dvorak", 0xF0010409, 0x04190419, u"привет", u"idxeyb kxd", u"привет мир", {}},
    // The typewriter's comma is on the 6 key, its digits on Shift.
    {"RussianTypewriter", 0x04090409, 0xF0010419, u"привет", u"ghbdtn6 vbh", u"привет, мир", {}},
    // German (IBM), QWERTZ: the Russian keys of я and ы are Y and S.
    {"GermanIbm", 0xF0010407, 0x04190419, u"привет", u"ghbdtn ypsr", u"привет язык", {}},
    // Polytonic Greek: the English keys of Greek words, the accents through the oxia dead key.
    {"GreekPolytonic", 0x04090409, 0xF0060408, u"καλημερα", u"kalhm;era f;ile", u"καλημέρα φίλε", {}},
    // Keypad keys listed first: the digits and the dash still go through the main-block keys.
    // (A word both layouts type, such as "2-1", converts to the other layout of its own; a word
    // with letters shows which layout the digits and dash are typed with.)
    {"KeypadFirst", 0xF0030409, 0x04190419, u"привет", u"ghbdtn1 vbh-", u"привет1 мир-", {u"00030409", u"kbdus_keypad_first.dll"}},
    // The tonos dead key carries ";" like the Q key: the accent goes back through the dead key.
    {"GreekSemicolonTonos", 0x04090409, 0xF0010408, u"καλημερα", u"kalhm;era", u"καλημέρα",
     {u"00010408", u"kbdhe_semicolon_tonos.dll"}},
    // A phonetic layout: the Russian letters on the Latin keys that sound alike.
    {"RussianPhonetic", 0x04090409, 0xF0020419, u"привет", u"priwet mir", u"привет мир", {u"00020419", u"kbdruph.dll"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, TypingScenariosOtherLayouts, ::testing::ValuesIn(other_layouts),
                         [](const ::testing::TestParamInfo<other_layout_case>& test) { return std::string(test.param.name); });

// Each simulated desktop is a world of its own: two pipelines on two desktops, typed into in
// turns and then from two threads at once, each correct their own window and nothing else.
TEST(SimulatedDesktops, LiveSideBySide)
{
    core_init();
    struct session {
        switcher::desktop_simulation simulation{VELMORA_TEST_LAYOUTS, {"en", "ru"}};
        switcher::simulated_desktop& desktop = simulation.desktop();
        test_support::ScratchFolder folder;
        std::shared_ptr<switcher::ThreadPool> pool = std::make_shared<switcher::ThreadPool>(1);
        std::unique_ptr<switcher::typing_pipeline> pipeline;

        session()
        {
            switcher::services services;
            services.classifier = switcher::LayoutClassifier::create(folder.path(), pool);
            pipeline = std::make_unique<switcher::typing_pipeline>(services, desktop);
            desktop.set_event_handler(pipeline->handler());
            desktop.open_window({.image_path = notepad, .title = u"Untitled - Notepad", .layout = simulation.layouts().front()});
        }
        ~session() { pool->stop(); }
    };
    session russian_meant;
    session english_meant;
    const auto english_keys = installed(russian_meant.simulation, "en");

    russian_meant.desktop.type_as(u"ghb", *english_keys);
    english_meant.desktop.type(u"hel");
    russian_meant.desktop.type_as(u"dtn ", *english_keys);
    english_meant.desktop.type(u"lo ");
    EXPECT_EQ(russian_meant.desktop.text(), u"привет ");
    EXPECT_EQ(russian_meant.desktop.layout()->language(), "ru");
    EXPECT_EQ(english_meant.desktop.text(), u"hello ");
    EXPECT_EQ(english_meant.desktop.layout()->language(), "en");

    std::thread other([&] {
        for (int i = 0; i < 20; ++i)
            english_meant.desktop.type(u"world ");
    });
    for (int i = 0; i < 20; ++i)
        russian_meant.desktop.type_as(u"vbh ", *english_keys);
    other.join();
    std::u16string russian_text = u"привет ";
    std::u16string english_text = u"hello ";
    for (int i = 0; i < 20; ++i) {
        russian_text += u"мир ";
        english_text += u"world ";
    }
    EXPECT_EQ(russian_meant.desktop.text(), russian_text);
    EXPECT_EQ(english_meant.desktop.text(), english_text);
}

}  // namespace
