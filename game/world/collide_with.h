#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"

namespace game {

/// On a part of the bike: makes its contacts with traps lethal. Touching a
/// solid "Spike" or "DeadCollider", or entering a "DeadCollider" trigger,
/// crashes the bike through the level controller's mine flag; entering a mine
/// ("DestroyAbleMines") sets it off as well.
class CollideWith : public engine::Behaviour {
public:
    /// The explosion shown where a mine goes off.
    engine::Template ExplosiveTemplate;
    /// The template's own object, switched on at each blast as the copy is made; may be empty.
    engine::ObjectRef ExplosiveTemplateObject;

    void on_collision_enter(const engine::Collision& collision) override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    /// The trap sound, "Spike Death" and the mine flag.
    void lethal_step();
    void set_off_mine(engine::Object& mine);
};

}  // namespace game
