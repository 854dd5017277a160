// SPDX-License-Identifier: MIT
// A host of the DLL cannot empty the library's tables (the interface has no
// call for it); installing its own at construction is all it needs.
#include "support/recording_host.h"

namespace kstest {

void RecordingHost::EmptyTables() {}

}  // namespace kstest
