// SPDX-License-Identifier: MIT
// A host that holds the library to the rules of the GL and contour tables:
// null OpenGL that checks every call, the real GLU tessellator behind checks,
// and a contour sink that checks nesting. Any violation prints what broke
// and aborts, so a fuzzer reports it as a crash.
#ifndef KS_FUZZ_STRICT_HOST_H
#define KS_FUZZ_STRICT_HOST_H

namespace ksfuzz {

// Installs both tables through FontLibInitializeGL and
// FontLibInitializeContour. Idempotent.
void InstallStrictHost();

// Between two exported calls: no primitive, polygon or contour open, every
// GL stack back at its depth, no tessellator alive.
void CheckQuiet(const char* after);

// Aborts with a message naming the broken rule.
[[noreturn]] void Violation(const char* rule);

}  // namespace ksfuzz

#endif
