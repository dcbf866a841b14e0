#pragma once

#include "content/runtime/phone_services_in_memory.h"

// The in-memory phone services live with the game's runtime, where the headless runner uses them too.
namespace harness {

using content::add_phone_services_in_memory;
using content::instant_ads;
using content::PhoneServices;
using content::PhoneServicesOptions;

}  // namespace harness
