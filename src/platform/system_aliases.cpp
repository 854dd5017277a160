// SPDX-License-Identifier: MIT
#include "platform/system_aliases.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstddef>

#include "platform/text_codec.h"

namespace ks::platform {
namespace {

// A family name is no longer than this in any configuration worth reading;
// longer names are not asked about.
constexpr std::size_t kMaxNameUnits = 1024;
// A configuration that substitutes more than this is not honoured further.
constexpr int kMaxFamilies = 4096;

constexpr const char* kGenericNames[] = {"sans-serif", "serif", "monospace"};
// Generic names a configuration leaves in the list when it has nothing for
// them; they name no installed family.
constexpr const char16_t* kUnexpandedGenerics[] = {u"sans-serif", u"serif",     u"monospace", u"sans",
                                                   u"mono",       u"system-ui", u"cursive",   u"fantasy"};

bool IsGenericName(const std::u16string& family) {
    return std::find(std::begin(kUnexpandedGenerics), std::end(kUnexpandedGenerics), family) !=
           std::end(kUnexpandedGenerics);
}

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

}  // namespace

struct SystemAliases::Config {
    FcConfig* config = nullptr;
    ~Config() {
        if (config) FcConfigDestroy(config);
    }

    // The family list of a pattern holding `family`, after the
    // configuration's pattern rules and fontconfig's defaults.
    std::vector<std::u16string> Substitute(const std::string& family) const {
        std::vector<std::u16string> families;
        std::unique_ptr<FcPattern, PatternRelease> pattern(FcPatternCreate());
        if (!pattern ||
            !FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str())))
            return families;
        if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return families;
        FcDefaultSubstitute(pattern.get());
        FcChar8* value = nullptr;
        for (int i = 0;
             i < kMaxFamilies && FcPatternGetString(pattern.get(), FC_FAMILY, i, &value) == FcResultMatch;
             ++i) {
            std::u16string wide;
            const std::string narrow(reinterpret_cast<const char*>(value));
            Utf8ToUtf16(narrow.data(), narrow.size(), false, wide);
            if (!IsGenericName(wide) && std::find(families.begin(), families.end(), wide) == families.end())
                families.push_back(wide);
        }
        return families;
    }
};

SystemAliases::SystemAliases() = default;
SystemAliases::~SystemAliases() = default;

SystemAliases::Config* SystemAliases::Loaded() {
    if (!loaded_) {
        loaded_ = true;
        // A configuration of our own: the process's default one (which a
        // host using fontconfig itself may hold) is neither built nor changed.
        if (FcConfig* config = FcInitLoadConfig()) {
            config_ = std::make_unique<Config>();
            config_->config = config;
        }
    }
    return config_.get();
}

const std::vector<std::u16string>& SystemAliases::Generic(GenericFamily generic) {
    const auto which = std::size_t(generic);
    if (!genericKnown_[which]) {
        genericKnown_[which] = true;
        if (const Config* config = Loaded()) generic_[which] = config->Substitute(kGenericNames[which]);
    }
    return generic_[which];
}

std::vector<std::u16string> SystemAliases::For(const std::u16string& family) {
    const Config* config = Loaded();
    if (!config || family.empty() || family.size() > kMaxNameUnits) return {};
    std::vector<std::u16string> families = config->Substitute(Utf16ToUtf8(family.data(), family.size()));
    // The generic tail starts where the list runs on as a generic name's
    // own list does; two names in a row make a chance meeting unlikely.
    std::size_t end = families.size();
    for (const GenericFamily generic :
         {GenericFamily::kSans, GenericFamily::kSerif, GenericFamily::kMonospace}) {
        const std::vector<std::u16string>& tail = Generic(generic);
        const std::size_t run = std::min<std::size_t>(2, tail.size());
        if (run == 0) continue;
        for (std::size_t i = 0; i + run <= end; ++i) {
            if (std::equal(tail.begin(), tail.begin() + std::ptrdiff_t(run),
                           families.begin() + std::ptrdiff_t(i))) {
                end = i;
                break;
            }
        }
    }
    families.resize(end);
    std::erase(families, family);
    return families;
}

}  // namespace ks::platform
