/*
 * Works out the flags for the application that receives each key event. update_app_rules caches
 * the target process's image path and the titles of its windows joined with '|'. It asks
 * core_app_behavior only when that path or those titles differ from what it last asked, then turns
 * the stored mask into flags. Two local checks can also set own_input_handling: an explorer.exe
 * target whose window classes include DV2ControlHost, or a target window owned by a process whose
 * path names one of the store applications. forget_app_rules clears known and asked, so the next
 * key rebuilds the cache and asks the model again.
 */
#include "typing/app_rules.h"

#include "lib/core_api.h"
#include "desktop/desktop.h"
#include "util/text_conversion.h"
#include "util/text_search.h"

#include <array>
#include <cstdint>
#include <string>

namespace typing {

namespace {

// Store-hosted applications whose own input handling the rules set flag 2 for.
constexpr std::array<std::u16string_view, 4> store_applications{
    u"Microsoft.WindowsStore_", u"Microsoft.BingWeather", u"MicrosoftStickyNotes", u"OneNote"};

// The length test skips the search when the text is shorter than the needle, so an empty path
// never matches any of the names.
bool contains(std::u16string_view text, std::u16string_view needle) {
    return text.size() >= needle.size() && sysutil::contains_ignoring_case(text, needle);
}

bool is_explorer_start_menu(sysutil::desktop& desk, const std::u16string& application, const switcher::window_set& windows) {
    // 12 is the length of "explorer.exe", and a shorter path cannot contain it.
    if (application.size() < 12 || !sysutil::contains_ignoring_case(application, u"explorer.exe")) return false;
    std::u16string classes;
    std::u16string name;
    for (const auto window : windows) {
        desk.window_class(window, name);
        classes += name;
    }
    // 14 is the length of "DV2ControlHost"; the class names are joined with no separator between
    // them.
    return classes.size() >= 14 && sysutil::contains_ignoring_case(classes, u"DV2ControlHost");
}

bool has_store_window(sysutil::desktop& desk, app_target& cache, const switcher::window_set& windows) {
    for (const auto window : windows) {
        const std::uint32_t owner = desk.window_process(window);
        // A window of the key's own process uses the cached application path. A window of another
        // process uses a one-entry cache that is fetched again only when the owner changes, and
        // owner 0 gets an empty path.
        const std::u16string* path = &cache.application;
        if (owner != cache.process_id) {
            if (owner != cache.other_process) {
                cache.other_process = owner;
                cache.other_application = owner != 0 ? desk.process_image_path(owner) : std::u16string();
            }
            path = &cache.other_application;
        }
        for (const auto name : store_applications) {
            if (contains(*path, name)) return true;
        }
    }
    return false;
}

}  // namespace

void forget_app_rules(app_target& cache) {
    cache.known = false;
    cache.asked = false;
}

void update_app_rules(smarttype_state& state, sysutil::desktop& desk, app_target& cache, const switcher::Event& event) {
    const auto* key = dynamic_cast<const switcher::KeyEvent*>(&event);
    if (key == nullptr) return;

    // The cache is rebuilt only when the process or the window set changes. Resetting
    // other_process makes has_store_window fetch that path again.
    if (!cache.known || cache.process_id != key->process_id || !(cache.windows == key->windows)) {
        cache.known = true;
        cache.process_id = key->process_id;
        cache.windows = key->windows;
        cache.application = key->process_id != 0 ? desk.process_image_path(key->process_id) : std::u16string();
        cache.other_process = 0;
        cache.other_application.clear();
    }

    // Titles are read again on every key, since they can change while the process and windows stay
    // the same. Titles "a" and "b" give "a|b|".
    cache.titles.clear();
    for (const auto window : key->windows) {
        desk.window_title(window, cache.title);
        cache.titles += cache.title;
        cache.titles += u'|';
    }

    // The model is asked again only when the path or the joined titles differ from the last ones
    // asked; the mask it returned is kept in the cache.
    if (!cache.asked || cache.asked_application != cache.application || cache.asked_titles != cache.titles) {
        cache.mask = core_app_behavior(sysutil::to_utf8(cache.application).c_str(), sysutil::to_utf8(cache.titles).c_str());
        cache.asked = true;
        cache.asked_application = cache.application;
        cache.asked_titles = cache.titles;
    }

    state.target.app_rules = app_flags::from_mask(cache.mask);
    // These checks only set the flag; they never clear what from_mask gave.
    if (is_explorer_start_menu(desk, cache.application, key->windows) || has_store_window(desk, cache, key->windows))
        state.target.app_rules.own_input_handling = true;
}

}  // namespace typing
