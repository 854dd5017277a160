// SPDX-License-Identifier: MIT
#include "ksfontmgr/font_key.h"

// Starts a box at zero; copy and move assignment both copy the two numbers and leave the source
// unchanged.
KsFontBox::KsFontBox() : height(0), width(0) {}

KsFontBox& KsFontBox::operator=(const KsFontBox& other) {
    height = other.height;
    width = other.width;
    return *this;
}

KsFontBox& KsFontBox::operator=(KsFontBox&& other) {
    height = other.height;
    width = other.width;
    return *this;
}
