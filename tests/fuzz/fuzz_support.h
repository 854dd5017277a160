// SPDX-License-Identifier: MIT
// What every fuzz target needs beside the strict host: a private scratch
// folder, files written from input bytes, one manager per input, and the
// texts that exercise the glyph paths.
#ifndef KS_FUZZ_FUZZ_SUPPORT_H
#define KS_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "ksfontmgr/fontlib.h"

namespace ksfuzz {

// A folder of this process, made on first use and removed at exit.
const std::string& ScratchDir();

// Writes `size` bytes to ScratchDir()/name and returns the full path.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size);

// The exported interface's list of paths from one path.
KsSArray<KsString> PathList(const std::string& path);

// A manager for one input, deleted at the end of the scope. Every input
// starts from a fresh manager, so a finding replays on its own.
class ManagerScope {
public:
    explicit ManagerScope(const KsFontMgrInitializationData& data = {});
    ~ManagerScope();
    ManagerScope(const ManagerScope&) = delete;
    ManagerScope& operator=(const ManagerScope&) = delete;
};

// Latin with a descender and a space, a CJK ideograph, a supplementary-plane
// character (a surrogate pair) and a noncharacter that no font maps.
extern const KsChar16 kProbeText[];

// Measures, draws and streams `text` with every style of every family of the
// current manager, in both units, through the strict host.
void ExerciseFamilies(const KsString& text);

// Takes input bytes apart: fixed-width numbers first, then the rest.
class InputReader {
public:
    InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte();
    uint16_t Word();
    int32_t Int();
    // The next piece up to a 0xFF byte (or the end), as raw bytes.
    std::string Piece();
    bool Empty() const { return size_ == 0; }

private:
    const uint8_t* data_;
    size_t size_;
};

// Raw bytes as UTF-16 (pairs, little-endian; unpaired surrogates stay).
KsString Utf16FromBytes(const std::string& bytes);
// Raw bytes as narrow UTF-8 text (invalid sequences stay as they are).
KsString NarrowFromBytes(const std::string& bytes);

}  // namespace ksfuzz

#endif
