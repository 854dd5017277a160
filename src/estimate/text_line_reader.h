// SPDX-License-Identifier: MIT
// KsTextLineReader: a text stream as lines of at most 199 characters.
#ifndef KSFONTMGR_ESTIMATE_TEXT_LINE_READER_H
#define KSFONTMGR_ESTIMATE_TEXT_LINE_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ks::estimate {

class KsTextLineReader {
public:
    static constexpr size_t kPieceLimit = 199;

    explicit KsTextLineReader(FILE* stream) : stream_(stream) {}

    // The next piece of at most kPieceLimit bytes, widened from UTF-8, without
    // its end of line ("\n" or "\r\n", as text mode reads it). A longer line
    // comes as several pieces. False at the end of the stream or on a read
    // error (a directory reads as nothing).
    bool Next(std::u16string& line);
    // Bytes taken from the stream by the pieces so far: where the next piece
    // begins, counted from where the stream stood when the reader was made.
    uint64_t Offset() const { return offset_; }

private:
    int NextByte();
    int PeekByte();

    FILE* stream_;
    char buffer_[4096];
    size_t position_ = 0;
    size_t filled_ = 0;
    uint64_t offset_ = 0;
};

}  // namespace ks::estimate

#endif
