/*
 * Compares the store's save problem with the one last shown at the start of each frame, and
 * touches the UI only when they differ or the strip is missing. The canvas is built at the first
 * problem, so a run that saves without trouble never creates it.
 */
#include "content/runtime/save_notice.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"
#include "platform/outside_json.h"
#include "platform/preferences_store.h"

namespace content {

namespace {

const engine::Vec4 strip_colour{0.55f, 0.08f, 0.08f, 0.9f};
const engine::Vec4 strip_text_colour{1.0f, 1.0f, 1.0f, 1.0f};
// SQLite's reasons are short; a long one is cut to the strip's single line.
constexpr std::size_t longest_reason = 40;

}  // namespace

SaveNotice::SaveNotice(engine::Engine& engine, const platform::PreferencesStore& store)
    : engine_(engine), store_(store) {}

void SaveNotice::build() {
    engine::Canvas& canvas = engine::ui::canvas(engine_.world(), "SaveNoticeCanvas", sort_order);
    canvas.object().set_persistent(true);
    engine::Image& strip = engine::ui::image(
        canvas.object(), "SaveNotice", engine::ui::at({0.5f, 1.0f}, {0.0f, -36.0f}, {840.0f, 56.0f}), {}, strip_colour);
    strip.set_raycast_target(false);
    engine::Text& text = engine::ui::text(strip.object(), "SaveNoticeText", engine::ui::fill(4.0f), "", 28.0f);
    text.set_colour(strip_text_colour);
    text.set_raycast_target(false);
    strip_ = strip.object();
    text_ = &text;
}

void SaveNotice::on_frame_begin() {
    const std::string& problem = store_.save_problem();
    // An unchanged problem still goes on when the strip's object is gone, so the notice is rebuilt
    // while saving keeps failing.
    if (problem == shown_problem_ && (problem.empty() || strip_)) return;
    shown_problem_ = problem;
    if (!strip_ || !text_) {
        if (problem.empty()) return;
        build();
    }
    // An emptied problem hides the strip and keeps it for the next one.
    strip_->set_active(!problem.empty());
    text_->set_text("Progress cannot be saved (" + platform::excerpt(problem, longest_reason) +
                    "): the game keeps trying");
}

}  // namespace content
