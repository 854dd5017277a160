// SPDX-License-Identifier: MIT
#include "estimate/text_line_reader.h"

#include "platform/text_codec.h"

namespace ks::estimate {

// Cuts a byte stream into pieces through one buffer, which PeekByte refills and NextByte consumes.
// The offset counts consumed bytes, not buffered ones.
bool KsTextLineReader::Next(std::u16string& line) {
    std::string piece;
    bool readAny = false;
    // A line of exactly 199 bytes leaves its end unread, so the next call gives an empty piece.
    while (piece.size() < kPieceLimit) {
        const int c = NextByte();
        if (c == EOF) break;
        readAny = true;
        if (c == '\n') break;
        // A '\r' without '\n' after it stays in the piece.
        if (c == '\r' && PeekByte() == '\n') {
            NextByte();
            break;
        }
        piece.push_back(char(c));
    }
    if (!readAny) return false;
    ks::platform::Utf8ToUtf16(piece.data(), piece.size(), false, line);
    return true;
}

int KsTextLineReader::NextByte() {
    const int c = PeekByte();
    if (c != EOF) {
        ++position_;
        ++offset_;
    }
    return c;
}

int KsTextLineReader::PeekByte() {
    if (position_ == filled_) {
        filled_ = std::fread(buffer_, 1, sizeof buffer_, stream_);
        position_ = 0;
        if (filled_ == 0) return EOF;
    }
    return static_cast<unsigned char>(buffer_[position_]);
}

}  // namespace ks::estimate
