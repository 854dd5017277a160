// SPDX-License-Identifier: MIT
#include "freetype/face_stream.h"

#include <limits>
#include <memory>

#include "platform/mapped_file.h"

namespace ks::ft {

namespace {

// FreeType's stream record over the mapped file, freed with it when
// FreeType closes the stream (also when FT_Open_Face fails). Without a read
// function FreeType reads the bytes in place, as from its own mapping.
struct MappedStream {
    FT_StreamRec record{};
    std::unique_ptr<platform::MappedFile> file;
};

void Close(FT_Stream stream) { delete static_cast<MappedStream*>(stream->descriptor.pointer); }

}  // namespace

FT_Error OpenFaceThroughStream(FT_Library library, const char* path, int faceIndex, FT_Face* face) {
    *face = nullptr;
    if (!path) return FT_Err_Invalid_Argument;
    auto owner = std::make_unique<MappedStream>();
    platform::MappedFile::Status status;
    owner->file = platform::MappedFile::Open(path, status);
    if (status == platform::MappedFile::Status::kEmpty) return FT_Err_Unknown_File_Format;
    if (!owner->file) return FT_Err_Cannot_Open_Resource;
    // FreeType's stream counts in unsigned long, 32 bits on Windows.
    if (owner->file->Size() > std::numeric_limits<unsigned long>::max()) return FT_Err_Unknown_File_Format;
    owner->record.base = const_cast<unsigned char*>(owner->file->Data());
    owner->record.size = static_cast<unsigned long>(owner->file->Size());
    owner->record.descriptor.pointer = owner.get();
    owner->record.close = Close;

    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &owner->record;
    // From here FreeType owns the stream and closes it, whatever the result.
    owner.release();
    return AsFileOpenError(FT_Open_Face(library, &args, faceIndex, face));
}

// A file no driver reads to its end: FT_New_Face then looks for a Mac
// resource fork beside it (which we do not) and, finding none, answers that
// the format is unknown.
FT_Error AsFileOpenError(FT_Error error) {
    if (error == FT_Err_Invalid_Stream_Operation || error == FT_Err_Cannot_Open_Stream)
        return FT_Err_Unknown_File_Format;
    return error;
}

}  // namespace ks::ft
