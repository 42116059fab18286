#pragma once
// The member table of _Scartino, published through GetTypeInfo and used
// by the control itself to check every call.
#include "platform/component/TypeDesc.h"

namespace scartino {

const component::TypeDesc &scartinoTypeDesc();

} // namespace scartino
