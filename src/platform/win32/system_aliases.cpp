// SPDX-License-Identifier: MIT
// Windows: no fontconfig. Both lists are empty, and the lookup's own tables
// and built-in family lists answer.
#include "platform/system_aliases.h"

namespace ks::platform {

struct SystemAliases::Config {};

SystemAliases::SystemAliases() = default;
SystemAliases::~SystemAliases() = default;

SystemAliases::Config* SystemAliases::Loaded() {
    loaded_ = true;
    return nullptr;
}

const std::vector<std::u16string>& SystemAliases::Generic(GenericFamily generic) {
    return generic_[std::size_t(generic)];
}

std::vector<std::u16string> SystemAliases::For(const std::u16string&) { return {}; }

}  // namespace ks::platform
