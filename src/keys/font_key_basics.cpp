/*
 * Builds a key from three indices, each -1 by default, and copies keys member by member.
 */
#include "ksfontmgr/font_key.h"

KsFontKey::KsFontKey() : KsFontKey(-1, -1, -1) {}

KsFontKey::KsFontKey(int family, int style, int size)
    : familyIndex_(family), styleIndex_(style), sizeIndex_(size), attributes_(KS_FONT_ATTR_SET) {}

KsFontKey::KsFontKey(const KsFontKey& other) = default;

KsFontKey& KsFontKey::operator=(const KsFontKey& other) = default;
