// SPDX-License-Identifier: MIT
#include "fontmgr/font_mgr.h"

#include "lookup/host_folder.h"
#include "lookup/name_resolution.h"
#include "naming/font_naming.h"
#include "platform/system_language.h"

namespace ks::fontmgr {

KsFontMgr* g_fontMgr = nullptr;

namespace {

constexpr unsigned short kSymbolKeyPointSize = 10;

}  // namespace

// Every field but the FreeType holder is set by its initialiser; the copy of
// the record gives the string list storage of exactly its count.
KsFontMgr::KsFontMgr(const KsFontMgrInitializationData& data) : settings_(data) {
    settings_.SymbolFontName = KsString(naming::kDefaultSymbolFontName);
}

// The members go in reverse order of declaration: the missing names, the
// name cache, the record's strings and then its list, the directories, the CAD metrics
// cache, the families, and last the FreeType library.
KsFontMgr::~KsFontMgr() = default;

int KsFontMgr::SearchFamily(const KsString& name) { return lookup::SearchFamily(Tables(), name); }

lookup::LookupStatus KsFontMgr::KeyByIndex(int family, unsigned short size, char attributes, KsFontKey& key) {
    return lookup::KeyByIndex(families_, family, size, attributes, key);
}

lookup::LookupStatus KsFontMgr::KeyByRequest(const KsString& name, unsigned short size, char attributes,
                                             KsFontKey& key, bool strict, KsFontResolution* record) {
    KsFontResolution local;
    KsFontResolution* answer = record ? record : (keepLength_ ? &local : nullptr);
    const lookup::LookupStatus status = lookup::KeyByRequest(Tables(), LookupSettings(), missingNames_, name,
                                                             size, attributes, key, strict, answer);
    if (keepLength_ && status == lookup::LookupStatus::kFound) KeepLengthOf(key, *answer);
    return status;
}

void KsFontMgr::ResolveSymbolKey() {
    lookup::KeyByName(Tables(), LookupSettings(), settings_.SymbolFontName, kSymbolKeyPointSize, 0,
                      symbolFontKey_);
}

void KsFontMgr::SetFontDirectories(const KsSArray<KsString>& directories) {
    fontDirectories_.SetCountZero();
    lookup::AddHostFolderIfItHoldsDefaultFont(fontDirectories_);
    fontDirectories_.AddAll(directories);
}

keys::FallbackSource KsFontMgr::FallbackFor(int family, uint32_t slot, bool vector, unsigned pixelSize) {
    fallback_.BeginCall();
    const uint16_t language = languageId_ < 0 ? platform::SystemDefaultLanguageId() : uint16_t(languageId_);
    const keys::FallbackContext context{families_, language, symbolFontKey_.FontFamilyIndex(),
                                        unsigned(resolution_)};
    return keys::FallbackSource(fallback_, context, family, slot, vector, pixelSize);
}

}  // namespace ks::fontmgr
