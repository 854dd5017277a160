// SPDX-License-Identifier: MIT
// The one part of the recording host that reaches into the library: the
// exported interface has no call that empties the tables. Hosts of the DLL
// (tests/windows) link their own form of it.
#include "glyph/callback_tables.h"
#include "support/recording_host.h"

namespace kstest {

void RecordingHost::EmptyTables() {
    ks::glyph::g_gl = ks::glyph::GLCallbacks{};
    ks::glyph::g_contour = ks::glyph::ContourCallbacks{};
}

}  // namespace kstest
