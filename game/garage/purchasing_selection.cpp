// The garage's start, its per-frame camera and price display, browsing and buying.
#include "game/garage/purchasing_selection.h"

#include <string>

#include "engine/core/engine.h"
#include "game/garage/economy_system.h"
#include "game/garage/garage_prices.h"
#include "game/prefs.h"
#include "game/scene_refs.h"
#include "game/settings_switches.h"

namespace game {

namespace {

bool shown(const engine::ObjectRef& ref) {
    const engine::Object* object = ref.get();
    return object && object->active_in_hierarchy();
}

void set_interactable(const engine::ObjectRef& ref, bool interactable) {
    if (auto* button = component_of<engine::Button>(ref)) button->set_interactable(interactable);
}

void show_button(const engine::Ref<engine::Button>& button, bool show) {
    if (engine::Button* shown_button = button.get()) shown_button->object().set_active(show);
}

// A bike counts as owned only when its stored flag is exactly 1.
bool owned(engine::Engine& app, int bike) {
    return preferences(app).get_int(keys::indexed(keys::UnlockBike, bike)) == 1;
}

}  // namespace

void PurchasingSelection::on_start() {
    engine::Engine& app = engine();
    if (!Instance) Instance = this;
    platform::PreferencesStore& prefs = preferences(app);
    apply_stored_switches(prefs, *this);
    // Bike 0 is marked as owned at each garage start, so owned() holds for it without a purchase;
    // garage_price has no entry for it.
    prefs.set_int(keys::indexed(keys::UnlockBike, 0), 1);
    set_active(UnlockButton, false);
}

void PurchasingSelection::on_frame_step() {
    // Worked out afresh each frame, so closing the last of these pop-ups brings the bike camera
    // back without the pop-up having to call anything.
    const bool pop_up = shown(NoInternetConnection) || shown(NoAdAvailablePopup) || shown(NotEnoughCoins) ||
                        shown(Unlocked_PopUp) || shown(WatchAdToContinue_PopUp) || shown(DoubleReward_PopUp);
    WhichCamera(pop_up);

    if (BikeMaterialNumber == 0) {
        set_active(PurchasedUI, false);
        set_active(UnlockButton, false);
        return;
    }
    const std::optional<int> price = garage_price(BikeMaterialNumber);
    // A bike number with no price leaves the panel, the button and PurchaseRate as the previous
    // frame had them.
    if (!price) return;
    if (preferences(engine()).get_int(keys::indexed(keys::UnlockBike, BikeMaterialNumber)) != 0) return;
    set_active(PurchasedUI, true);
    // UnlockBike charges this field rather than looking the price up itself, so it has to follow
    // the bike on show. With bike 2 unowned it becomes 10000.
    PurchaseRate = *price;
    if (engine::Text* text = PurchaseRateText.get()) text->set_text(std::to_string(PurchaseRate));
    set_active(UnlockButton, true);
}

void PurchasingSelection::WhichCamera(bool check) {
    set_active(UIRendererCamera, check);
    set_active(BallRendererCamera, !check);
    set_active(BallParent, !check);
    // The canvas has to move to the camera just switched on; left on the other one, it would be
    // tied to an inactive camera.
    if (auto* canvas = component_of<engine::Canvas>(UICanvas)) {
        canvas->set_render_camera(check ? UIRendererCamera : BallRendererCamera);
    }
}

// Steps to the next or previous bike and redraws the ownership state at once; the price text and
// PurchaseRate follow in the next on_frame_step.
void PurchasingSelection::BikeSelect(bool isIncrement) {
    BikeMaterialNumber += isIncrement ? 1 : -1;
    for (const engine::ObjectRef& model : Balls) set_active(model, false);
    // The number is stepped without clamping, so this test guards the index; outside the list no
    // model is shown.
    if (BikeMaterialNumber >= 0 && BikeMaterialNumber < static_cast<int>(Balls.size())) {
        set_active(Balls[static_cast<std::size_t>(BikeMaterialNumber)], true);
    }

    const bool is_owned = owned(engine(), BikeMaterialNumber);
    set_active(PurchasedUI, !is_owned);
    set_active(LockIcon, !is_owned);
    show_button(BikeSelectButton, is_owned);
    set_active(UnlockButton, !is_owned);

    // The arrows stop browsing at bikes 0 and 2. Each end disables one arrow, and passing through
    // bike 1 enables both again.
    switch (BikeMaterialNumber) {
        case 0: set_interactable(BackArrow, false); break;
        case 1:
            set_interactable(ForwardArrow, true);
            set_interactable(BackArrow, true);
            break;
        case 2: set_interactable(ForwardArrow, false); break;
        default: break;
    }
}

void PurchasingSelection::UnlockBike() {
    engine::Engine& app = engine();
    EconomySystem* economy = EconomySystem::Instance.get();
    // Without a live balance there is nothing to pay with.
    if (!economy) {
        app.log().error("The garage has no coin balance to buy with");
        return;
    }
    // An exact balance is enough: 5000 coins buy a bike at 5000 and leave 0.
    if (economy->Coins < PurchaseRate) {
        app.log().info("NotEnough Coins");
        set_active(NotEnoughCoins, true);
        return;
    }
    // A second press after a purchase stops here, before any coins are taken, because the flag was
    // set by the first.
    if (owned(app, BikeMaterialNumber)) return;
    set_active(PurchasedUI, false);
    economy->Coins -= PurchaseRate;
    platform::PreferencesStore& prefs = preferences(app);
    prefs.set_int(keys::Coins, economy->Coins);
    app.log().info(std::to_string(economy->Coins));
    app.log().info("Unlocked Text Appear");
    set_active(LockIcon, false);
    show_button(BikeSelectButton, true);
    set_active(UnlockButton, false);
    // This is the flag that on_frame_step tests, so from the next frame it returns early and does
    // not bring the price panel and buy button back.
    prefs.set_int(keys::indexed(keys::UnlockBike, BikeMaterialNumber), 1);
}

}  // namespace game
