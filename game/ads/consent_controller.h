#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// The object that gathers advertising consent for the ad manager. It sits on a
/// child of the ad manager's object, so it persists with the manager and goes
/// with a duplicate. It has no operation yet: this build starts the networks
/// without a consent step, and the consent service it will talk to is still to come.
class ConsentController : public engine::Behaviour {};

}  // namespace game
