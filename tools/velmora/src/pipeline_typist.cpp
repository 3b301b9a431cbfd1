#include "pipeline_typist.h"

#include "layouts/layout_classifier.h"
#include "simulation/desktop_simulation.h"
#include "simulation/simulated_desktop.h"
#include "util/thread_pool.h"
#include "typing_pipeline.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

namespace velmora_tool {

namespace {

constexpr libkeyboard::KeyStroke space_bar{0x39, 0, 0};

// A folder of its own for the classifier's word lists, removed with the typist.
std::filesystem::path private_folder() {
    std::random_device random;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::filesystem::temp_directory_path() /
           ("velmora-typist-" + std::to_string(random()) + "-" + std::to_string(stamp));
}

}  // namespace

pipeline_typist::pipeline_typist(const std::filesystem::path& layout_folder, const layout_pair& pair)
    : word_lists_(private_folder()), one_key_(1) {
    if (!pair.first || !pair.second) throw std::invalid_argument("pipeline_typist needs two layouts");
    simulation_ = std::make_unique<switcher::desktop_simulation>(
        layout_folder, std::vector<libkeyboard::hkl_t>{pair.first->hkl(), pair.second->hkl()});
    pool_ = std::make_shared<switcher::ThreadPool>(1);
    classifier_ = switcher::LayoutClassifier::create(word_lists_, pool_);
    window_ = simulation_->desktop().open_window({u"C:\\Program Files\\Editor\\editor.exe", u"Untitled", u"Edit", u"",
                                                   simulation_->layouts().front(), 0});
    reset();
}

pipeline_typist::~pipeline_typist() {
    pipeline_.reset();
    simulation_.reset();
    pool_->stop();
    classifier_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(word_lists_, ignored);
}

void pipeline_typist::reset() {
    auto& desktop = simulation_->desktop();
    auto& target = desktop.window(window_);
    target.field.set_text(u"");
    target.layout = simulation_->layouts().front();
    target.incoming_layout.reset();
    target.pending_accent.reset();
    if (!pipeline_) {
        switcher::services services;
        services.classifier = classifier_;
        pipeline_ = std::make_unique<switcher::typing_pipeline>(services, desktop);
        desktop.set_event_handler(pipeline_->handler());
    }
    pipeline_->state() = typing::smarttype_state{};
}

libkeyboard::input_source_ptr pipeline_typist::installed(const libkeyboard::input_source_ptr& layout) const {
    if (!layout) return nullptr;
    for (const auto& candidate : simulation_->layouts()) {
        if (candidate->hkl() == layout->hkl()) return candidate;
    }
    return nullptr;
}

void pipeline_typist::set_layout(const libkeyboard::input_source_ptr& layout) {
    const auto source = installed(layout);
    if (!source) return;
    auto& target = simulation_->desktop().window(window_);
    if (target.layout == source && !target.incoming_layout) return;
    target.layout = source;
    target.incoming_layout.reset();
    // A switch the program did not make: it stops expecting the layout it switched to.
    pipeline_->state().correction.expected_layout.reset();
}

libkeyboard::input_source_ptr pipeline_typist::layout() const { return simulation_->desktop().layout(); }

void pipeline_typist::press(libkeyboard::KeyStroke scan_key) {
    one_key_[0] = scan_key;
    simulation_->desktop().type_keys(one_key_);
}

void pipeline_typist::insert(std::u16string_view text) {
    auto& desktop = simulation_->desktop();
    desktop.window(window_).field.insert(text);
    desktop.click();
}

const std::u16string& pipeline_typist::window() const { return simulation_->desktop().window(window_).field.text(); }

std::u16string pipeline_typist::decide(const libkeyboard::key_strokes& word_keys, const libkeyboard::input_source_ptr& active) {
    reset();
    set_layout(active);
    for (const auto key : word_keys) press(key);
    press(space_bar);
    std::u16string text = window();
    if (!text.empty() && text.back() == u' ') text.pop_back();
    return text;
}

}  // namespace velmora_tool
