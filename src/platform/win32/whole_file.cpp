// SPDX-License-Identifier: MIT
#include "platform/whole_file.h"

namespace ks::platform {

// Faces are opened through a stream over a mapped file (freetype/face_stream.h).
bool ReadWholeFile(const char*, size_t, std::vector<unsigned char>&) { return false; }

}  // namespace ks::platform
