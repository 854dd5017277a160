// SPDX-License-Identifier: MIT
// The exported width-preserving stand-ins: the setting and the factor.
#include "fontmgr/font_mgr.h"
#include "ksfontmgr/font_length.h"

using namespace ks::fontmgr;

// Hands the setting and the factor of a key and text to the manager; without one, the setting
// reads false and a default KsLengthFactor supplies both the returned factor and the optional
// record.
void FontLibSetKeepLength(bool on) {
    if (g_fontMgr) g_fontMgr->SetKeepLength(on);
}

bool FontLibGetKeepLength() { return g_fontMgr && g_fontMgr->KeepLength(); }

float FontLibGetLengthFactor(const KsFontKey& key, const KsString& text, bool vector,
                             KsLengthFactor* record) {
    const KsLengthFactor answer = g_fontMgr ? g_fontMgr->LengthFactor(key, text, vector) : KsLengthFactor();
    if (record) *record = answer;
    return answer.Factor;
}
